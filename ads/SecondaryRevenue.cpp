/*
 * Turns one paid ad impression into two records: an "ad_impression" event for event analytics and
 * a revenue record through AppmetricaAnalytics. Reporter builds a callback that calls Report with
 * the slot's details already filled in.
 */
#include "ads/SecondaryRevenue.h"

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/IEventAnalytics.h"
#include "engine/sdk/SdkServices.h"

std::function<void(const AdValue&)> SecondaryRevenue::Reporter(std::string adUnitId, std::string objectName,
                                                               AppmetricaAnalytics::AdFormat format) {
    // Both strings are moved into the closure, so the callback can run long after Reporter's own
    // arguments are gone.
    return [adUnitId = std::move(adUnitId), objectName = std::move(objectName), format](const AdValue& value) {
        Report(value, adUnitId, objectName, format);
    };
}

void SecondaryRevenue::Report(const AdValue& value, const std::string& adUnitId, const std::string& objectName,
                              AppmetricaAnalytics::AdFormat format) {
    // The amount arrives in micro-units and is divided in double precision: 1,500,000 is logged as
    // 1.5.
    SdkServices::Events()->LogEvent("ad_impression", {{"ad_platform", std::string("admob")},
                                                      {"ad_source", std::string("admob")},
                                                      {"ad_unit_name", adUnitId},
                                                      {"ad_format", objectName},
                                                      {"value", static_cast<double>(value.value) / 1000000.0},
                                                      {"currency", std::string("USD")}});
    AppmetricaAnalytics::ReportRevenue_Admob(&value, format, adUnitId, "");
}
