/*
 * Turns progression, ad and error events into journal records, converting enum values to text so
 * that each parameter is stored as a readable string. The journal is opened once under a fixed
 * service name and receives the records in call order.
 */
#include "engine/sdk/LocalProgressionAnalytics.h"

LocalProgressionAnalytics::LocalProgressionAnalytics() : journal_("progression") {}

// Sets a flag and nothing more; the event methods don't consult it, so events reported before this
// call are recorded too.
void LocalProgressionAnalytics::Initialize() { initialized_.store(true); }

void LocalProgressionAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    journal_.Record("progression", {{"status", std::string(ToString(status))}, {"progression", progression}});
}

void LocalProgressionAnalytics::AdEvent(ProgressionAdAction action, ProgressionAdType type, const std::string& sdkName,
                                        const std::string& placement) {
    journal_.Record("ad", {{"action", std::string(ToString(action))},
                           {"ad_type", std::string(ToString(type))},
                           {"sdk", sdkName},
                           {"placement", placement}});
}

void LocalProgressionAnalytics::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    journal_.Record("error", {{"severity", std::string(ToString(severity))}, {"message", message}});
}
