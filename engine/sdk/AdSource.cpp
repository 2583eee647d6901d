/*
 * Answers ad requests for the local networks, from a catalogue of creatives or from an HTTP ad
 * server. Request reads the network's configuration and takes one of three paths: a no-fill
 * answer, a catalogue pick delivered after the load time, or a server call whose body goes through
 * ParseAnswer. Configurations, catalogue and turn counters share one mutex, which is not
 * recursive, so a function holding it must not call another that locks. Catalogue entries and
 * server creatives pass the same checks on text and price.
 */
#include "engine/sdk/AdSource.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/UrlEncode.h"

namespace {
struct SourceState {
    std::mutex mutex;
    std::map<std::string, AdSourceConfig> configs;
    std::vector<AdSource::Entry> catalogue;
    std::map<AdKind, size_t> nextByKind;  // creatives take turns
};

SourceState& S() {
    static SourceState s;
    return s;
}

bool KindFromName(const std::string& name, AdKind& kind) {
    for (AdKind k : {AdKind::Banner, AdKind::MRec, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                     AdKind::AppOpen})
        if (name == QueryName(k)) {
            kind = k;
            return true;
        }
    return false;
}

// A missing member reads as empty text; one of another type makes the whole answer unusable.
bool OptionalText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        out.clear();
        return true;
    }
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Accepts a whole number that fits an int; 2.5 or 3000000000 is refused and out keeps its value.
bool ReadInt(const nlohmann::json& v, int& out) {
    // Unsigned values are tested on their own, because 18446744073709551615 would read as -1
    // through int64 and pass the range check below.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
    } else if (!v.is_number_integer() || v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

// On false, c may already be partly written, so the caller must not use it.
bool ReadCreative(const nlohmann::json& j, AdCreative& c) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) return false;
    c.id = j["id"].get<std::string>();
    if (!OptionalText(j, "picture", c.picture) || !OptionalText(j, "title", c.title)) return false;
    auto ecpm = j.find("ecpm");
    // A missing or non-numeric price counts as 0 and does not spoil the creative.
    c.ecpm = ecpm != j.end() && ecpm->is_number() ? ecpm->get<double>() : 0.0;
    return true;
}

// Revenue is reported from the eCPM (the secondary network in micro-dollars, llround(ecpm * 1000)):
// a price no network pays is a bad answer, not a number to overflow.
std::string EcpmProblem(double ecpm) {
    // Written as a test for the accepted range so that NaN, which fails the comparison, is
    // reported as a problem.
    if (ecpm >= 0 && ecpm <= AdSource::kMaxEcpm) return {};
    char text[96];
    std::snprintf(text, sizeof text, "eCPM %g outside 0 to %g US dollars", ecpm, AdSource::kMaxEcpm);
    return text;
}

// Picks by turns within one kind: with three fitting entries, successive calls give the first,
// second, third and then the first again.
AdFill FromCatalogue(AdKind kind) {
    SourceState& s = S();
    // Held until the return, since fitting points into the catalogue.
    std::lock_guard lock(s.mutex);
    std::vector<const AdSource::Entry*> fitting;
    // An entry that lists the kind twice is added twice and so gets two turns per round.
    for (const auto& e : s.catalogue)
        for (AdKind k : e.kinds)
            if (k == kind) fitting.push_back(&e);
    AdFill fill;
    if (fitting.empty()) {
        fill.error = {AdSource::kNoFill, "No fill"};
        return fill;
    }
    size_t& next = s.nextByKind[kind];
    fill.filled = true;
    fill.creative = fitting[next % fitting.size()]->creative;
    ++next;
    return fill;
}

// The fill and the callback are taken by value so that the coroutine owns them across the wait. A
// load time of zero or less skips the wait.
Routine AnswerLater(float seconds, AdFill fill, std::function<void(const AdFill&)> done) {
    if (seconds > 0) co_await WaitForSecondsRealtime{seconds};
    done(fill);
}
}  // namespace

void AdSource::Configure(const std::string& network, AdSourceConfig config) {
    std::lock_guard lock(S().mutex);
    S().configs[network] = std::move(config);
}

// Returns a copy that can be read without the lock; an unknown network gets the defaults, which
// fill from the catalogue.
AdSourceConfig AdSource::ConfigOf(const std::string& network) {
    std::lock_guard lock(S().mutex);
    auto it = S().configs.find(network);
    return it == S().configs.end() ? AdSourceConfig{} : it->second;
}

void AdSource::SetCatalogue(std::vector<Entry> entries) {
    std::lock_guard lock(S().mutex);
    S().catalogue = std::move(entries);
    // Turns start over, so each kind begins with its first fitting entry in the new catalogue.
    S().nextByKind.clear();
}

size_t AdSource::CatalogueSize() {
    std::lock_guard lock(S().mutex);
    return S().catalogue.size();
}

bool AdSource::LoadCatalogue(const std::string& path, std::string& error) {
    // Emptied first, so that the failure returns below leave no old creatives behind.
    SetCatalogue({});
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the ad catalogue " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns exceptions off: bad JSON gives a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("creatives") || !doc["creatives"].is_array()) {
        error = path + ": expected an object with a \"creatives\" array";
        return false;
    }
    // Collected apart and installed only when the whole file has passed, so one bad entry leaves
    // the catalogue empty, not half loaded.
    std::vector<Entry> entries;
    for (size_t i = 0; i < doc["creatives"].size(); ++i) {
        const auto& j = doc["creatives"][i];
        Entry e;
        if (!ReadCreative(j, e.creative)) {
            error = path + ": creatives[" + std::to_string(i) +
                    "] needs a text \"id\" (and text, if any, in \"picture\" and \"title\")";
            return false;
        }
        if (std::string problem = EcpmProblem(e.creative.ecpm); !problem.empty()) {
            error = path + ": creatives[" + std::to_string(i) + "]: " + problem;
            return false;
        }
        if (j.contains("kinds") && j["kinds"].is_array())
            for (const auto& k : j["kinds"]) {
                AdKind kind;
                // Unknown or non-text kinds are skipped without an error.
                if (k.is_string() && KindFromName(k.get<std::string>(), kind)) e.kinds.push_back(kind);
            }
        entries.push_back(std::move(e));
    }
    SetCatalogue(std::move(entries));
    return true;
}

// Gives a filled creative, a no-fill with the server's code and message, or kBadAnswer with the
// reason. Callers must test filled, since a refused creative can leave some of its text in the
// result.
AdFill AdSource::ParseAnswer(const std::string& body) {
    AdFill fill;
    // A failed load, with one line that says why.
    auto reject = [&fill](const std::string& why) {
        Debug::LogWarning("Ads: ad server answer rejected: " + why);
        fill.error = {kBadAnswer, "malformed ad server answer: " + why};
        return fill;
    };
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("fill") || !j["fill"].is_boolean())
        return reject("not an object with a true or false \"fill\"");
    if (j["fill"].get<bool>()) {
        if (j.contains("creative") && ReadCreative(j["creative"], fill.creative)) {
            if (std::string problem = EcpmProblem(fill.creative.ecpm); problem.empty()) {
                fill.filled = true;
            } else {
                Debug::LogWarning("Ads: ad server answer rejected: " + problem);
                fill.error = {kBadAnswer, "ad server creative with " + problem};
            }
            return fill;
        }
        return reject("a fill without a creative of a text \"id\" (and text \"picture\" and \"title\")");
    }
    auto code = j.find("error");
    // These stand when the server leaves out its own code or message.
    fill.error = {kNoFill, "No fill"};
    if (code != j.end() && !ReadInt(*code, fill.error.code)) return reject("\"error\" is not a whole number");
    if (j.contains("message") && !OptionalText(j, "message", fill.error.message))
        return reject("\"message\" is not text");
    return fill;
}

void AdSource::Request(const std::string& network, AdKind kind, const std::string& adUnitId,
                       std::function<void(const AdFill&)> done) {
    // Working from a copy means a later Configure does not change a request already under way.
    AdSourceConfig config = ConfigOf(network);
    if (!config.fill) {
        AdFill none;
        none.error = {kNoFill, "No fill"};
        Tasks::Run(AnswerLater(config.loadSeconds, none, std::move(done)));
        return;
    }
    if (config.serverUrl.empty()) {
        // The creative is picked now and only delivered after the wait, so the turn is used up at
        // request time.
        Tasks::Run(AnswerLater(config.loadSeconds, FromCatalogue(kind), std::move(done)));
        return;
    }
    // A server URL that already has a query is extended with "&"; otherwise "?" starts one.
    std::string url = config.serverUrl + (config.serverUrl.find('?') == std::string::npos ? "?" : "&") +
                      "network=" + UrlEncode(network) + "&format=" + QueryName(kind) + "&unit=" + UrlEncode(adUnitId);
    HttpOptions options;
    options.connectTimeoutMs = 5000;
    options.timeoutMs = 10000;
    options.maxBodyBytes = 64 * 1024;
    HttpRequest::Get(
        url,
        [done = std::move(done)](const HttpRequest& r) {
            if (!r.ok()) {
                AdFill failed;
                failed.error = {kNetworkError, r.error().empty() ? "no answer" : r.error()};
                done(failed);
                return;
            }
            done(ParseAnswer(r.body()));
        },
        options);
}

// The catalogue stays loaded; only its turns start over.
void AdSource::Reset() {
    std::lock_guard lock(S().mutex);
    S().configs.clear();
    S().nextByKind.clear();
}
