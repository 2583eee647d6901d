#pragma once
// Custom-event analytics: named events with text parameters, and tracked ad events.
#include <string>

#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/AnalyticsTypes.h"

class ICustomEventAnalytics {
public:
    virtual ~ICustomEventAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void NewCustomEvent(const std::string& name, const AnalyticsParameters& params = {}) = 0;
    virtual void TrackAdEvent(CustomAdType type, const std::string& adSdk, const std::string& adUnitName,
                              const std::string& adPlacement, double revenue) = 0;
};
