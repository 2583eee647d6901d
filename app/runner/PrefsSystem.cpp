/*
 * Passes the engine's end-of-frame and quit calls on to the preference store.
 */
#include "app/runner/PrefsSystem.h"

#include "engine/prefs/PlayerPrefs.h"

void PrefsSystem::EndFrame() { PlayerPrefs::EndFrame(); }

void PrefsSystem::OnQuit() { PlayerPrefs::Save(); }

PrefsSystem& PrefsSystem::Instance() {
    static PrefsSystem system;
    return system;
}
