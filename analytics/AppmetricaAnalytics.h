#pragma once
// The revenue analytics wrapper: custom events whose value is nested JSON built from a list of
// texts. One shared builder, so main thread only.
#include <string>
#include <vector>

#include "analytics/AnalyticsType.h"

class AppmetricaAnalytics {
public:
    enum class AdFormat {
        Banner = 0,
        MREC = 1,
        Interstitial = 2,
        Rewarded = 3,
        AppOpen = 4,
        NativeAd = 5,
        RewardedInter = 6
    };

    // Nothing is sent for a missing or empty list.
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data);
    // {"a":{"b":"c"}} for a, b, c; "a" for one item; empty for none. Quotes, backslashes and
    // control characters inside the texts are escaped so the result always parses.
    static std::string GetJsonFromParams(const std::vector<std::string>& data);
    static bool IsNullOrEmpty(const std::vector<std::string>* value);
    static bool IsNullOrEmpty(const std::vector<std::string>& value) { return value.empty(); }

private:
    static void AppendQuoted(const std::string& text);
    static inline std::string builder_;
};

const char* ToString(AppmetricaAnalytics::AdFormat format);
