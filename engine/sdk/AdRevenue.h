#pragma once
// One paid ad impression as the revenue analytics back end takes it. Unused fields stay empty.
#include <string>

#include "engine/sdk/AnalyticsTypes.h"

struct AdRevenue {
    double revenue = 0;  // in `currency`
    std::string currency;
    RevenueAdType adType = RevenueAdType::Other;
    std::string adNetwork;
    std::string adUnitId;
    std::string adPlacementName;
};
