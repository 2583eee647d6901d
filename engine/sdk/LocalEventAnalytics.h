#pragma once
// Event analytics kept on this machine: service "events" in analytics.jsonl. While collection is
// switched off, events are dropped, as the real back end does.
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/IEventAnalytics.h"

class LocalEventAnalytics : public IEventAnalytics {
public:
    LocalEventAnalytics();
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& params = {}) override;

    bool collectionEnabled() const { return enabled_.load(); }
    std::string userProperty(const std::string& name) const;
    std::vector<AnalyticsRecord> Records() const { return journal_.Records(); }
    void Clear() { journal_.Clear(); }

private:
    AnalyticsJournal journal_;
    std::atomic<bool> enabled_{true};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> userProperties_;
};
