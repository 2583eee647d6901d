/*
 * Fetches the host's preference object on first use and passes integer reads and writes to it.
 * Without one, reads return the caller's default and writes do nothing.
 */
#include "progress/AppPreferences.h"

#include "engine/sdk/IHostPlatform.h"
#include "engine/sdk/SdkServices.h"

void AppPreferences::EnsureInitialised() {
    if (initialised_) return;
    // Set before the host is asked, so a missing host is not looked for again until Reset.
    initialised_ = true;
    appPreferences.reset();
    auto host = SdkServices::Host();
    if (host) appPreferences = host->GetPreferences(kClassName, host->currentActivity());
}

int AppPreferences::GetInt(const std::string& key, int value) {
    EnsureInitialised();
    return appPreferences ? appPreferences->getInt(key, value) : value;
}

void AppPreferences::SetInt(const std::string& key, int value) {
    EnsureInitialised();
    if (appPreferences) appPreferences->putInt(key, value);
}

void AppPreferences::Save() {
    EnsureInitialised();
    if (appPreferences) appPreferences->apply();
}

void AppPreferences::Reset() {
    appPreferences.reset();
    initialised_ = false;
}
