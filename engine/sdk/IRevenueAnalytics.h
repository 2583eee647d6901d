#pragma once
// Revenue analytics: ad-revenue records and custom events whose value is a JSON text.
#include <string>

#include "engine/sdk/AdRevenue.h"

class IRevenueAnalytics {
public:
    virtual ~IRevenueAnalytics() = default;
    // The key is a secret: implementations never log it.
    virtual void Activate(const std::string& apiKey) = 0;
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& jsonValue) = 0;
};
