/*
 * Registers the preference store's component and the host bridge's starter together.
 */
#include "progress/ProgressComponents.h"

#include "progress/PrefsManager.h"
#include "progress/UseOfPrefListner.h"

void RegisterProgressComponents() {
    PrefsManager::Register();
    Velmora::UseOfPrefListner::Register();
}
