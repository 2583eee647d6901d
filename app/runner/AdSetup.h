#pragma once
// The local ad networks of a run, from the settings: fill on or off per network
// ("ads.primary.fill", "ads.secondary.fill"), the load time ("ads.load_seconds"), an ad server
// ("ad_server_url"; empty: the creatives catalogue <assets>/ads/catalogue.json), the ad lengths
// ("ads.video_seconds", "ads.close_after_seconds", "ads.interstitial_seconds"), and the consent
// service's region ("consent.region": "eea" asks for consent) and device ("consent.device_id").
// Runs without a window close their ads themselves at the end of each ad. Empty settings (as
// shipped) take the defaults: fill on, 0.5 s loads, 10 s videos, close button at 3 s, 5 s
// headless interstitials, no consent region.
#include <string>

class AdSetup {
public:
    static void Install(const std::string& assetRoot, bool window);
    // The remote settings the game ships (<configDir>/remote_settings.json, the publisher's own
    // values: "ADTimer" 60), with any "remote.<KEY>" setting over its KEY: what the run's remote
    // config delivers when no "remote_config_url" is set or its server gives no usable answer.
    static void InstallRemoteSettings(const std::string& configDir);
};
