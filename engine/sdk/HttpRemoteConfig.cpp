/*
 * Fetches a JSON object of settings over HTTP and serves its members as values, in two steps.
 * Fetch leaves its result in `fetched`, where GetValue does not look; Activate moves it into
 * `active`, which GetValue asks before the defaults. With no URL or no usable answer, Failed puts
 * the shipped settings in the place of the fetched ones. Callbacks hold only a weak pointer to the
 * shared State, so an answer that outlives the config is dropped.
 */
#include "engine/sdk/HttpRemoteConfig.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/JsonNesting.h"

// `fetched` and `shipped` are optional so that an empty document differs from none: a fetched {}
// can be activated and leaves every key to the defaults.
struct HttpRemoteConfig::State {
    std::string url;
    HttpOptions options;
    std::map<std::string, RemoteValue> defaults;
    std::map<std::string, RemoteValue> active;
    std::optional<std::map<std::string, RemoteValue>> fetched;
    std::optional<std::map<std::string, RemoteValue>> shipped;
    RemoteFetchInfo info;
    HttpRequest request;
    bool inFlight = false;
};

namespace {
constexpr int kMaxDepth = 64;

double Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 1000.0;
}

// A null member becomes empty text, not the word null. It still exists as a remote value and so
// hides a default of the same key.
std::string TextOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string HttpRemoteConfig::ParseDocument(const std::string& body, std::map<std::string, RemoteValue>& values) {
    // Checked on the raw text before any tree is built, because dumping a nested value recurses
    // once per level.
    if (JsonNestedDeeperThan(body, kMaxDepth)) return "document nested too deeply";
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) return "malformed JSON";
    if (!doc.is_object()) return "document is not a JSON object";
    // Adds to or overwrites what the map holds and does not clear it first. The error returns
    // above come before the map is touched.
    for (const auto& [key, value] : doc.items()) values[key] = RemoteValue(TextOf(value), RemoteValueSource::Remote);
    return {};
}

namespace {

// Gives the time from which a retry is allowed. Only a plain number of seconds counts: "120" means
// two minutes from now, while a missing header, a date or a negative number means now.
double RetryAfter(const HttpRequest& req) {
    std::string h = req.header("Retry-After");
    long long seconds = 0;
    auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), seconds);
    if (ec != std::errc() || end != h.data() + h.size() || seconds < 0) seconds = 0;
    return Now() + static_cast<double>(seconds);
}

// A fetch that found no server, or no usable answer, delivers the shipped settings if there are any.
RemoteFetchResult Failed(HttpRemoteConfig::State& s, const std::string& logged, const std::string& why) {
    if (s.shipped) {
        Debug::LogWarning("RemoteConfig: " + logged + "; using the remote settings shipped with the game");
        // A copy, since the shipped settings are needed again for the next failure and by
        // ShippedValue.
        s.fetched = *s.shipped;
        return RemoteFetchResult::Succeeded(Now());
    }
    Debug::LogWarning("RemoteConfig: " + logged);
    return RemoteFetchResult::Failed(why);
}

RemoteFetchResult Complete(HttpRemoteConfig::State& s, const HttpRequest& req) {
    RemoteFetchResult result;
    // Throttling is handled before other failures so that the shipped settings do not step in;
    // whatever was fetched earlier stays ready to activate.
    if (req.statusCode() == 429) {
        result = RemoteFetchResult::Throttled(RetryAfter(req));
        Debug::LogWarning("RemoteConfig: fetch failed: " + result.error);
    } else if (!req.ok()) {
        result = Failed(s, "fetch failed: " + req.error(), req.error());
    } else {
        std::map<std::string, RemoteValue> values;
        std::string problem = HttpRemoteConfig::ParseDocument(req.body(), values);
        if (problem.empty()) {
            s.fetched = std::move(values);
            result = RemoteFetchResult::Succeeded(Now());
        } else {
            result = Failed(s, "fetch failed: " + problem, problem);
        }
    }
    // A failure keeps the time of the last good fetch.
    if (result.info.lastFetchStatus != RemoteFetchStatus::Success) result.info.fetchTime = s.info.fetchTime;
    // Stored before the caller's callback runs, so Info() called from there already agrees with
    // the result.
    s.info = result.info;
    return result;
}
}  // namespace

HttpOptions HttpRemoteConfig::DefaultOptions() {
    HttpOptions o;
    o.connectTimeoutMs = 10000;
    o.timeoutMs = 30000;
    o.maxBodyBytes = 1024 * 1024;
    return o;
}

HttpRemoteConfig::HttpRemoteConfig(std::string url, const HttpOptions& options) : state_(std::make_shared<State>()) {
    state_->url = std::move(url);
    state_->options = options;
}

HttpRemoteConfig::~HttpRemoteConfig() { state_->request.Abort(); }

void HttpRemoteConfig::SetUrl(std::string url) { state_->url = std::move(url); }

void HttpRemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    state_->defaults.clear();
    // Replaces the whole earlier set, and marks each value as a default whatever source it came
    // with.
    for (const auto& [key, value] : defaults) state_->defaults[key] = value.WithSource(RemoteValueSource::Default);
}

void HttpRemoteConfig::Fetch(FetchCallback done) {
    std::weak_ptr<State> weak = state_;
    auto deliver = [weak, done](RemoteFetchResult result) {
        // Posted rather than called directly, so a caller is not called back from inside its own
        // Fetch.
        MainThread::Post([weak, done, result] {
            if (!weak.expired() && done) done(result);
        });
    };
    State& s = *state_;
    // A second caller is told only that a fetch is pending; its callback does not run again when
    // the running request ends.
    if (s.inFlight) {
        deliver(RemoteFetchResult::Pending());
        return;
    }
    if (s.url.empty()) {
        RemoteFetchResult r = Failed(s, "no remote-settings address is set", "no remote-settings address is set");
        if (r.info.lastFetchStatus != RemoteFetchStatus::Success) r.info.fetchTime = s.info.fetchTime;
        s.info = r.info;
        deliver(r);
        return;
    }
    s.inFlight = true;
    s.info.lastFetchStatus = RemoteFetchStatus::Pending;
    s.request = HttpRequest::Get(
        s.url,
        [weak, done](const HttpRequest& req) {
            auto state = weak.lock();
            if (!state) return;
            // Cleared before `done` runs, so the callback may start another fetch straight away.
            state->inFlight = false;
            state->request = HttpRequest();
            RemoteFetchResult result = Complete(*state, req);
            if (done) done(result);
        },
        s.options);
}

void HttpRemoteConfig::SetShipped(std::map<std::string, RemoteValue> values) {
    // Marked as remote so that, once activated, they look the same to callers as values from a
    // server.
    for (auto& [key, value] : values) value = value.WithSource(RemoteValueSource::Remote);
    state_->shipped = std::move(values);
}

RemoteValue HttpRemoteConfig::ShippedValue(const std::string& key) const {
    if (!state_->shipped) return {};
    auto it = state_->shipped->find(key);
    return it == state_->shipped->end() ? RemoteValue() : it->second;
}

bool HttpRemoteConfig::Activate() {
    State& s = *state_;
    if (!s.fetched) return false;
    // The new set replaces the old one whole: a key missing from the latest document falls back to
    // its default.
    s.active = std::move(*s.fetched);
    // A moved-from map would still count as present; the reset makes a second Activate return
    // false until another fetch delivers.
    s.fetched.reset();
    return true;
}

RemoteValue HttpRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
    return {};
}

RemoteFetchInfo HttpRemoteConfig::Info() const { return state_->info; }
