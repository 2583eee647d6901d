/*
 * Registration is only forwarded here; the field and method bindings live in
 * SoundManager::Register.
 */
#include "common/CommonComponents.h"

#include "common/SoundManager.h"

void RegisterCommonComponents() { SoundManager::Register(); }
