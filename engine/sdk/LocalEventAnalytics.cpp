/*
 * Passes events to its journal while an atomic switch is on, and keeps user properties in a
 * separate mutex-guarded map that the switch does not affect.
 */
#include "engine/sdk/LocalEventAnalytics.h"

LocalEventAnalytics::LocalEventAnalytics() : journal_("events") {}

void LocalEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { enabled_.store(enabled); }

void LocalEventAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    userProperties_[name] = value;
}

std::string LocalEventAnalytics::userProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = userProperties_.find(name);
    // An unset property and one set to empty text read the same.
    return it == userProperties_.end() ? std::string() : it->second;
}

void LocalEventAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& params) {
    if (enabled_.load()) journal_.Record(name, params);
}
