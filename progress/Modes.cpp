/*
 * Reads the mode afresh on each call, comparing case-sensitively.
 */
#include "progress/Modes.h"

#include "progress/PrefsManager.h"

bool Modes::CoinMode() { return PrefsManager::GetGameMode() == Free; }
