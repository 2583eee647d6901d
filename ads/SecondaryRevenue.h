#pragma once
// The paid-event handler of a secondary-network slot: "ad_impression" and the revenue record,
// sent from the SDK's thread (the analytics services are thread-safe); it reads only the copies
// of the slot's ad unit id and object name it was made with.
#include <functional>
#include <string>

#include "analytics/AppmetricaAnalytics.h"

struct AdValue;

class SecondaryRevenue {
public:
    static std::function<void(const AdValue&)> Reporter(std::string adUnitId, std::string objectName,
                                                        AppmetricaAnalytics::AdFormat format);
    static void Report(const AdValue& value, const std::string& adUnitId, const std::string& objectName,
                       AppmetricaAnalytics::AdFormat format);
};
