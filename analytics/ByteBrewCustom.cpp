/*
 * Forwards game events to the custom-event service. Start initializes that service when the
 * component starts, while the static reporting methods need no instance and go straight to
 * SdkServices::CustomEvents(). They keep no state and do not wait for Start.
 */
#include "analytics/ByteBrewCustom.h"

#include "engine/sdk/ICustomEventAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"

void ByteBrewCustom::Register() { ComponentRegistry::Register<ByteBrewCustom>("ByteBrewCustom"); }

void ByteBrewCustom::Start() { SdkServices::CustomEvents()->Initialize(); }

void ByteBrewCustom::Report_CustomEvent(const std::string& eventStr) {
    SdkServices::CustomEvents()->NewCustomEvent(eventStr);
}

void ByteBrewCustom::LevelProgressionCustomEvent(const std::string& modetype, const std::string& levelstatus,
                                                 int LevelNo) {
    // The mode itself is the event's name, so each mode gets its own event. The level number
    // travels as text: level 7 is sent as "7".
    SdkServices::CustomEvents()->NewCustomEvent(modetype,
                                                {{"LevelStatus", levelstatus}, {"LevelNo", std::to_string(LevelNo)}});
}

void ByteBrewCustom::Report_ThirdPartyAttribution(const std::string& network, const std::string& campaign,
                                                  const std::string& adSet, const std::string& adGroup) {
    SdkServices::CustomEvents()->NewCustomEvent(
        "ThirdPartyAttribution",
        {{"Network", network}, {"Campaign", campaign}, {"AdSet", adSet}, {"AdGroup", adGroup}});
}

void ByteBrewCustom::Report_Placement(AppmetricaAnalytics::AdFormat AdFormat, const std::string& AdPlacement,
                                      const std::string& Sdk) {
    // All placements share one event name and differ only in their parameters. ToString gives the
    // format as text, such as "Rewarded".
    SdkServices::CustomEvents()->NewCustomEvent(
        "Placements", {{"AdFormat", std::string(ToString(AdFormat))}, {"AdPlacement", AdPlacement}, {"Sdk", Sdk}});
}

void ByteBrewCustom::AdRevEvent(CustomAdType adType, const std::string& adSdk, const std::string& adUnitName,
                                const std::string& adPlacement, double revenue) {
    // Uses the service's ad call instead of a named event, so the revenue is passed as a number
    // and not as text.
    SdkServices::CustomEvents()->TrackAdEvent(adType, adSdk, adUnitName, adPlacement, revenue);
}
