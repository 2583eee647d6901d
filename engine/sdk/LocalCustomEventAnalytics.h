#pragma once
// Custom-event analytics kept on this machine: service "custom" in analytics.jsonl; a tracked ad
// event is the event "ad_event".
#include <atomic>
#include <vector>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/ICustomEventAnalytics.h"

class LocalCustomEventAnalytics : public ICustomEventAnalytics {
public:
    LocalCustomEventAnalytics();
    void Initialize() override;
    void NewCustomEvent(const std::string& name, const AnalyticsParameters& params = {}) override;
    void TrackAdEvent(CustomAdType type, const std::string& adSdk, const std::string& adUnitName,
                      const std::string& adPlacement, double revenue) override;

    bool initialized() const { return initialized_.load(); }
    std::vector<AnalyticsRecord> Records() const { return journal_.Records(); }
    void Clear() { journal_.Clear(); }

private:
    AnalyticsJournal journal_;
    std::atomic<bool> initialized_{false};
};
