#pragma once
// Where a local ad network gets its ads: the creatives catalogue on this machine, or an ad server
// over HTTP when one is configured. Each network has its own configuration (fill on or off, the
// load time, the server). Answers always arrive on the main thread: after the load time from the
// catalogue, or when the server answers.
//
// The server is asked GET <url>?network=<name>&format=<banner|mrec|interstitial|...>&unit=<id>
// and answers {"fill": true, "creative": {"id", "picture", "title", "ecpm"}} or
// {"fill": false, "error": <code>, "message": "..."}. Anything else is a failed load.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

struct AdSourceConfig {
    bool fill = true;          // false: every request answers no fill (to watch the fallbacks)
    float loadSeconds = 0.5f;  // real time a catalogue load takes
    std::string serverUrl;     // empty: the catalogue
};

class AdSource {
public:
    static constexpr int kNoFill = 204;
    static constexpr int kNetworkError = 2;
    static constexpr int kBadAnswer = 3;
    // The dearest eCPM taken (US dollars per thousand impressions); above it, or not a finite
    // number, an answer or catalogue entry is refused.
    static constexpr double kMaxEcpm = 1000.0;

    static void Configure(const std::string& network, AdSourceConfig config);
    static AdSourceConfig ConfigOf(const std::string& network);

    // The creatives and the kinds of ad each may fill. A creative with no kinds fills none.
    struct Entry {
        AdCreative creative;
        std::vector<AdKind> kinds;
    };
    static void SetCatalogue(std::vector<Entry> entries);
    // Reads the catalogue file; false with the reason (the catalogue is then empty).
    static bool LoadCatalogue(const std::string& path, std::string& error);
    static size_t CatalogueSize();

    // One request; `done` runs once on the main thread.
    static void Request(const std::string& network, AdKind kind, const std::string& adUnitId,
                        std::function<void(const AdFill&)> done);
    // Parses a server answer (exposed for tests).
    static AdFill ParseAnswer(const std::string& body);

    static void Reset();
};
