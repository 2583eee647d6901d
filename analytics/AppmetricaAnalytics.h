#pragma once
// The revenue analytics wrapper: custom events whose value is nested JSON built from a list of
// texts. One shared builder, so main thread only.
#include <string>
#include <vector>

#include "analytics/AnalyticsType.h"
#include "engine/core/RunStatic.h"
#include "engine/sdk/AnalyticsTypes.h"

struct AdInfo;
struct AdValue;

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

    // Revenue records of paid impressions; a missing ad info / ad value sends nothing.
    static RevenueAdType GetAdType(AdFormat format);
    // A placement name is kept only for interstitials and rewarded videos.
    static bool isValidPlacementName(AdFormat format, const std::string& placementName);
    static void ReportRevenue_Applovin(const AdInfo* adInfo, AdFormat format, const std::string& placementName);
    // Revenue = micro-units in single precision / 1,000,000, as the revenue back end is given it.
    static void ReportRevenue_Admob(const AdValue* adValue, AdFormat format, const std::string& adUnitId,
                                    const std::string& placementName);
    static bool IsNullOrEmpty(const std::vector<std::string>& value) { return value.empty(); }

private:
    static void AppendQuoted(const std::string& text);
    static inline RunStatic<std::string> builder_;
};

const char* ToString(AppmetricaAnalytics::AdFormat format);
