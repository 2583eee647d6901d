#pragma once
// What the ad services exchange: the kinds of ad, a creative (one picture with its price), a load
// error, and the paid-impression records the two networks hand to the game.
#include <cstdint>
#include <string>

enum class AdKind { Banner, MRec, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

const char* ToString(AdKind kind);
// "banner", "mrec", "interstitial", ...: the word an ad server is asked for.
const char* QueryName(AdKind kind);
bool IsFullScreen(AdKind kind);

struct AdCreative {
    std::string id;
    std::string picture;  // sprite name
    std::string title;
    double ecpm = 0;  // US dollars per thousand impressions
    double RevenuePerImpression() const { return ecpm / 1000.0; }
};

struct AdError {
    int code = 0;
    std::string message;
};

// A paid impression of the primary network.
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // the network's own label: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;
    double revenue = 0;  // US dollars
};

// A paid impression of the secondary network, in millionths of the currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
    int precision = 0;
};

// The answer to one ad request: a creative, or no fill with an error.
struct AdFill {
    bool filled = false;
    AdCreative creative;
    AdError error;
};
