/*
 * Turns settings into the ad, consent and remote-config setup of a run. Install sets the ad
 * stage's timings, configures both ad networks and then hands new service objects to SdkServices.
 * InstallRemoteSettings builds one key-to-value map from the shipped JSON file, lays settings over
 * it and passes it to a new HttpRemoteConfig. Bad input is logged and replaced by a fallback, so
 * neither method reports failure to its caller.
 */
#include "app/runner/AdSetup.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/sdk/AdSource.h"
#include "engine/sdk/AdStage.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/LocalConsentService.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "engine/sdk/LocalSecondaryAdSdk.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/Settings.h"

namespace {
float Seconds(const char* key, float fallback) {
    float v = Settings::GetFloat(key, fallback);
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // fallback.
    if (!(v >= 0.0f && v <= 600.0f)) {
        Debug::LogWarning(std::string("Settings: ") + key + " out of range (0 to 600 s), using " +
                          std::to_string(fallback));
        return fallback;
    }
    return v;
}
}  // namespace

void AdSetup::Install(const std::string& assetRoot, bool window) {
    AdStage::Install();
    AdStage::autoClose = !window;
    AdStage::inWindow = window;
    AdStage::videoSeconds = Seconds("ads.video_seconds", 10.0f);
    AdStage::closeButtonAfter = Seconds("ads.close_after_seconds", 3.0f);
    AdStage::interstitialSeconds = Seconds("ads.interstitial_seconds", 5.0f);

    float load = Seconds("ads.load_seconds", 0.5f);
    std::string server = Settings::Get("ad_server_url");
    AdSource::Configure(LocalMediationSdk::kNetwork, {Settings::GetBool("ads.primary.fill", true), load, server});
    AdSource::Configure(LocalSecondaryAdSdk::kNetwork, {Settings::GetBool("ads.secondary.fill", true), load, server});
    // The catalogue is read only when no server is set; a failed load is logged and the run goes
    // on.
    if (server.empty()) {
        std::string error;
        if (!AdSource::LoadCatalogue(assetRoot + "/ads/catalogue.json", error))
            Debug::LogWarning("Ads: " + error + "; no ad will fill");
    } else {
        Debug::Log("Ads: fill from the ad server set in ad_server_url");
    }
    // Fresh networks for the run: nothing loaded from an earlier one.
    SdkServices::SetMediation(std::make_shared<LocalMediationSdk>());
    SdkServices::SetSecondaryAds(std::make_shared<LocalSecondaryAdSdk>());
    auto consent = std::make_shared<LocalConsentService>();
    consent->region = Settings::Get("consent.region");
    consent->deviceId = Settings::Get("consent.device_id");
    SdkServices::SetConsent(consent);
}

void AdSetup::InstallRemoteSettings(const std::string& configDir) {
    std::string path = configDir + "/remote_settings.json";
    std::map<std::string, RemoteValue> values;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open leaves its error flag on the stream, so testing after the read still catches a
    // missing file. An empty file sets the flag on text instead and goes on to the parser.
    if (!in) {
        Debug::LogWarning("RemoteConfig: cannot read the shipped remote settings " + path);
    } else if (std::string problem = HttpRemoteConfig::ParseDocument(text.str(), values); !problem.empty()) {
        Debug::LogWarning("RemoteConfig: " + path + ": " + problem + "; no shipped remote settings");
        // Drops entries stored before the parser met the problem, so a broken file contributes
        // nothing. The overrides below still apply.
        values.clear();
    }
    // Runs after the file so that settings win: "remote.ADTimer" replaces the file's "ADTimer".
    // The size test skips a bare "remote.", which would give an empty key.
    const std::string prefix = "remote.";
    for (const std::string& key : Settings::Keys())
        if (key.rfind(prefix, 0) == 0 && key.size() > prefix.size())
            values[key.substr(prefix.size())] = RemoteValue(Settings::Get(key));
    auto config = std::make_shared<HttpRemoteConfig>();
    config->SetShipped(std::move(values));
    SdkServices::SetRemoteConfig(config);
}
