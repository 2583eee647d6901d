/*
 * Declares an analytics service whose events go straight into its own journal, from which they can
 * be read back or cleared. The initialized flag is atomic, so one thread may ask for it while
 * another sets it, and it stays set after Clear, which touches the journal alone.
 */
#pragma once
// Progression analytics kept on this machine: service "progression" in analytics.jsonl, events
// "progression", "ad" and "error".
#include <atomic>
#include <vector>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/IProgressionAnalytics.h"

class LocalProgressionAnalytics : public IProgressionAnalytics {
public:
    LocalProgressionAnalytics();
    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AdEvent(ProgressionAdAction action, ProgressionAdType type, const std::string& sdkName,
                 const std::string& placement) override;
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override;

    bool initialized() const { return initialized_.load(); }
    std::vector<AnalyticsRecord> Records() const { return journal_.Records(); }
    void Clear() { journal_.Clear(); }

private:
    AnalyticsJournal journal_;
    std::atomic<bool> initialized_{false};
};
