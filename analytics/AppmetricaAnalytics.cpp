/*
 * Shapes revenue-analytics data and hands it to the revenue service. Custom events go through
 * ReportCustomEvent, which has GetJsonFromParams nest the texts into one JSON value in the shared
 * builder. The two revenue methods each fill an AdRevenue record from their own network's data,
 * map the format with GetAdType and set a placement name only when isValidPlacementName accepts
 * it.
 */
#include "analytics/AppmetricaAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/IRevenueAnalytics.h"
#include "engine/sdk/SdkServices.h"

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& data) {
    if (IsNullOrEmpty(data)) return;
    SdkServices::Revenue()->ReportEvent(ToString(type), GetJsonFromParams(data));
}

bool AppmetricaAnalytics::IsNullOrEmpty(const std::vector<std::string>* value) { return !value || value->empty(); }

// Appends the text to builder_ as a JSON string, outer quotes included. Bytes from 0x20 up, other
// than the quote and the backslash, pass through unchanged, so multi-byte UTF-8 text stays intact.
void AppmetricaAnalytics::AppendQuoted(const std::string& text) {
    builder_ += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                builder_ += "\\\"";
                break;
            case '\\':
                builder_ += "\\\\";
                break;
            case '\n':
                builder_ += "\\n";
                break;
            case '\r':
                builder_ += "\\r";
                break;
            case '\t':
                builder_ += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and would count as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
                    builder_ += esc;
                } else {
                    builder_ += c;
                }
        }
    }
    builder_ += '"';
}

std::string AppmetricaAnalytics::GetJsonFromParams(const std::vector<std::string>& data) {
    // The builder is static, so the text of the previous call has to go first.
    builder_.clear();
    if (data.empty()) return builder_;
    // Every item but the last opens an object and becomes its key. For a, b, c the loop writes
    // {"a":{"b": and the last item follows as the innermost value.
    for (size_t i = 0; i + 1 < data.size(); ++i) {
        builder_ += '{';
        AppendQuoted(data[i]);
        builder_ += ':';
    }
    AppendQuoted(data.back());
    // One brace closes each opened object, so three items need two. The early return for an empty
    // list keeps size() - 1 from wrapping around and back() valid.
    builder_.append(data.size() - 1, '}');
    return builder_;
}

const char* ToString(AppmetricaAnalytics::AdFormat format) {
    using F = AppmetricaAnalytics::AdFormat;
    switch (format) {
        case F::Banner:
            return "Banner";
        case F::MREC:
            return "MREC";
        case F::Interstitial:
            return "Interstitial";
        case F::Rewarded:
            return "Rewarded";
        case F::AppOpen:
            return "AppOpen";
        case F::NativeAd:
            return "NativeAd";
        case F::RewardedInter:
            return "RewardedInter";
    }
    return "Unknown";
}

RevenueAdType AppmetricaAnalytics::GetAdType(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return RevenueAdType::Banner;
        case AdFormat::MREC:
            return RevenueAdType::Mrec;
        case AdFormat::Interstitial:
            return RevenueAdType::Interstitial;
        case AdFormat::Rewarded:
            return RevenueAdType::Rewarded;
        case AdFormat::NativeAd:
            return RevenueAdType::Native;
        // RewardedInter has no case of its own either and is reported as Other.
        default:
            return RevenueAdType::Other;  // app-open too: the back end's own AppOpen type is not used
    }
}

bool AppmetricaAnalytics::isValidPlacementName(AdFormat format, const std::string& placementName) {
    return !placementName.empty() && (format == AdFormat::Interstitial || format == AdFormat::Rewarded);
}

namespace {
std::string Lower(std::string s) {
    // std::tolower needs a value in the unsigned char range, hence the lambda's parameter type; a
    // negative char would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void AppmetricaAnalytics::ReportRevenue_Applovin(const AdInfo* adInfo, AdFormat format,
                                                 const std::string& placementName) {
    if (!adInfo) return;
    AdRevenue r;
    r.revenue = adInfo->revenue;
    r.currency = "USD";
    r.adType = GetAdType(format);
    r.adNetwork = adInfo->networkName;
    r.adUnitId = adInfo->adUnitId;
    // An accepted name is sent in lower case, so "Coins_Store" becomes "coins_store".
    if (isValidPlacementName(format, placementName)) r.adPlacementName = Lower(placementName);
    SdkServices::Revenue()->ReportAdRevenue(r);
}

void AppmetricaAnalytics::ReportRevenue_Admob(const AdValue* adValue, AdFormat format, const std::string& adUnitId,
                                              const std::string& placementName) {
    if (!adValue) return;
    AdRevenue r;
    // The cast to float can round amounts above 16,777,216, so 16,777,217 micro-units count as
    // 16,777,216. SecondaryRevenue::Report divides in double, so its figure can differ slightly
    // from this one.
    r.revenue = static_cast<double>(static_cast<float>(adValue->value) / 1000000.0f);
    r.currency = "USD";
    r.adType = GetAdType(format);
    r.adNetwork = "Admob_Native";
    r.adUnitId = adUnitId;
    if (isValidPlacementName(format, placementName)) r.adPlacementName = Lower(placementName);
    SdkServices::Revenue()->ReportAdRevenue(r);
}
