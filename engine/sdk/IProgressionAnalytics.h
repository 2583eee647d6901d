/*
 * Pure virtual interface through which the game reports to a progression back end; no call returns
 * a result, so the caller never learns whether an event was kept.
 */
#pragma once
// Progression analytics: level progression, ad and error events.
#include <string>

#include "engine/sdk/AnalyticsTypes.h"

class IProgressionAnalytics {
public:
    virtual ~IProgressionAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void AdEvent(ProgressionAdAction action, ProgressionAdType type, const std::string& sdkName,
                         const std::string& placement) = 0;
    virtual void ErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
};
