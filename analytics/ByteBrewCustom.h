#pragma once
// The custom-event analytics wrapper: the component starts the SDK, the static methods forward
// named events with text parameters to it.
#include <string>

#include "analytics/AppmetricaAnalytics.h"
#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsTypes.h"

class ByteBrewCustom : public Component {
public:
    static void Register();

    void Start() override;

    static void Report_CustomEvent(const std::string& eventStr);
    static void LevelProgressionCustomEvent(const std::string& modetype, const std::string& levelstatus, int LevelNo);
    static void Report_ThirdPartyAttribution(const std::string& network, const std::string& campaign,
                                             const std::string& adSet, const std::string& adGroup);
    static void AdRevEvent(CustomAdType adType, const std::string& adSdk, const std::string& adUnitName,
                           const std::string& adPlacement, double revenue);
    static void Report_Placement(AppmetricaAnalytics::AdFormat AdFormat, const std::string& AdPlacement,
                                 const std::string& Sdk);
};
