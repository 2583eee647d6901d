#pragma once
// Event analytics: named events with ordered parameters, user properties, a collection switch.
#include <string>

#include "engine/sdk/AnalyticsParameter.h"

class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& params = {}) = 0;
};
