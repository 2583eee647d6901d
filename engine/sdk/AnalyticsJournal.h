#pragma once
// What the local analytics services share: each event becomes one JSON line
//   {"service": ..., "name": ..., "params": {...in order...}, "time": <seconds>}
// appended to analytics.jsonl in the data folder, and a record kept in memory for tests.
// One journal per service; the folder and clock are process-wide. Thread-safe: ad networks
// report revenue from their own threads.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsRecord.h"

class AnalyticsJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsJournal(std::string service);

    // Empty: keep events in memory only.
    static void SetDataFolder(const std::string& path);
    static std::string DataFolder();
    // Seconds since the Unix epoch by default; tests install a fixed clock. Empty restores it.
    static void SetClock(std::function<double()> clock);

    // The memory keeps the latest kMaxRecords events so a long session does not grow without end.
    static constexpr std::size_t kMaxRecords = 10000;

    AnalyticsRecord Record(const std::string& name, const AnalyticsParameters& params);
    std::vector<AnalyticsRecord> Records() const;
    void Clear();
    const std::string& service() const { return service_; }

private:
    std::string service_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> records_;
};
