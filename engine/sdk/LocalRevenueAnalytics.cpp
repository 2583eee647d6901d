/*
 * Writes ad revenue and custom events to a journal of its own, whether or not Activate has been
 * called. Activation ignores its argument and just raises a flag.
 */
#include "engine/sdk/LocalRevenueAnalytics.h"

LocalRevenueAnalytics::LocalRevenueAnalytics() : journal_("revenue") {}

void LocalRevenueAnalytics::Activate(const std::string&) { activated_.store(true); }

void LocalRevenueAnalytics::ReportAdRevenue(const AdRevenue& r) {
    journal_.Record("ad_revenue", {{"revenue", r.revenue},
                                   {"currency", r.currency},
                                   {"ad_type", std::string(ToString(r.adType))},
                                   {"ad_network", r.adNetwork},
                                   {"ad_unit_id", r.adUnitId},
                                   {"ad_placement_name", r.adPlacementName}});
}

// The caller's name becomes the event name itself, and the JSON is stored as given, without being
// parsed or checked.
void LocalRevenueAnalytics::ReportEvent(const std::string& name, const std::string& jsonValue) {
    journal_.Record(name, {{"value", jsonValue}});
}
