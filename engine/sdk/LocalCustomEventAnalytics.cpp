/*
 * Turns custom events and ad events into records of one journal, so both come back from Records in
 * the same form. Initialize only raises a flag that the recording calls do not consult, so events
 * sent before it are recorded too.
 */
#include "engine/sdk/LocalCustomEventAnalytics.h"

LocalCustomEventAnalytics::LocalCustomEventAnalytics() : journal_("custom") {}

void LocalCustomEventAnalytics::Initialize() { initialized_.store(true); }

void LocalCustomEventAnalytics::NewCustomEvent(const std::string& name, const AnalyticsParameters& params) {
    journal_.Record(name, params);
}

void LocalCustomEventAnalytics::TrackAdEvent(CustomAdType type, const std::string& adSdk, const std::string& adUnitName,
                                             const std::string& adPlacement, double revenue) {
    journal_.Record("ad_event", {{"ad_type", std::string(ToString(type))},
                                 {"ad_sdk", adSdk},
                                 {"ad_unit_name", adUnitName},
                                 {"ad_placement", adPlacement},
                                 {"revenue", revenue}});
}
