#pragma once
// Revenue analytics kept on this machine: service "revenue" in analytics.jsonl. A revenue record
// is the event "ad_revenue"; a custom event keeps its JSON text as the parameter "value".
#include <atomic>
#include <vector>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/IRevenueAnalytics.h"

class LocalRevenueAnalytics : public IRevenueAnalytics {
public:
    LocalRevenueAnalytics();
    void Activate(const std::string& apiKey) override;
    void ReportAdRevenue(const AdRevenue& revenue) override;
    void ReportEvent(const std::string& name, const std::string& jsonValue) override;

    bool activated() const { return activated_.load(); }
    std::vector<AnalyticsRecord> Records() const { return journal_.Records(); }
    void Clear() { journal_.Clear(); }

private:
    AnalyticsJournal journal_;
    std::atomic<bool> activated_{false};
};
