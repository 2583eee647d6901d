/*
 * Imitates a remote back end by moving values through stages: SetRemoteValues fills remote, a
 * successful fetch copies that to fetched, and Activate moves it to active, where GetValue looks
 * before the defaults. Fetch either delivers at once or, while held, queues its callback for
 * Release.
 */
#include "engine/sdk/MemoryRemoteConfig.h"

#include "engine/core/MainThread.h"

struct MemoryRemoteConfig::State {
    std::map<std::string, RemoteValue> defaults;
    std::map<std::string, RemoteValue> remote;
    std::map<std::string, RemoteValue> active;
    // Empty optional means nothing to activate; a fetched but empty map still counts and would
    // clear the active values.
    std::optional<std::map<std::string, RemoteValue>> fetched;
    std::deque<RemoteFetchResult> script;
    std::deque<FetchCallback> held;
    bool hold = false;
    int fetches = 0;
    double clock = 1000;  // fetch times are made up but increase
    RemoteFetchInfo info;
};

namespace {
// Settles one fetch. The outcome and Info change right away, and only the callback waits for the
// main thread.
void Deliver(const std::shared_ptr<MemoryRemoteConfig::State>& state, IRemoteConfig::FetchCallback done) {
    MemoryRemoteConfig::State& s = *state;
    // The default outcome, with time 1001 for the first fetch; a scripted one replaces it, though
    // the clock has advanced all the same.
    RemoteFetchResult r = RemoteFetchResult::Succeeded(s.clock += 1);
    if (!s.script.empty()) {
        r = s.script.front();
        s.script.pop_front();
    }
    // A snapshot, so later SetRemoteValues calls need another fetch to be seen.
    if (r.info.lastFetchStatus == RemoteFetchStatus::Success) s.fetched = s.remote;
    s.info = r.info;
    // Lets the callback be dropped if the config is destroyed before the task runs.
    std::weak_ptr<MemoryRemoteConfig::State> weak = state;
    MainThread::Post([weak, done, r] {
        if (!weak.expired() && done) done(r);
    });
}
}  // namespace

MemoryRemoteConfig::MemoryRemoteConfig() : state_(std::make_shared<State>()) {}

MemoryRemoteConfig::~MemoryRemoteConfig() = default;

void MemoryRemoteConfig::SetRemoteValues(const std::map<std::string, RemoteValue>& values) {
    state_->remote.clear();
    for (const auto& [key, value] : values) state_->remote[key] = value.WithSource(RemoteValueSource::Remote);
}

void MemoryRemoteConfig::ScriptFetch(const RemoteFetchResult& result) { state_->script.push_back(result); }

// Lifting the hold affects later fetches only; those already waiting still need Release.
void MemoryRemoteConfig::Hold(bool hold) { state_->hold = hold; }

void MemoryRemoteConfig::Release() {
    std::deque<FetchCallback> waiting;
    // Emptied before delivery. Each waiting fetch takes the remote values as they are now, not as
    // they were when it was requested.
    waiting.swap(state_->held);
    for (auto& done : waiting) Deliver(state_, std::move(done));
}

int MemoryRemoteConfig::fetchCount() const { return state_->fetches; }

void MemoryRemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    state_->defaults.clear();
    for (const auto& [key, value] : defaults) state_->defaults[key] = value.WithSource(RemoteValueSource::Default);
}

void MemoryRemoteConfig::Fetch(FetchCallback done) {
    ++state_->fetches;
    if (state_->hold) {
        state_->info.lastFetchStatus = RemoteFetchStatus::Pending;
        state_->held.push_back(std::move(done));
        return;
    }
    Deliver(state_, std::move(done));
}

bool MemoryRemoteConfig::Activate() {
    // False also on a second call without a new fetch in between, and the active values stay as
    // they were.
    if (!state_->fetched) return false;
    state_->active = std::move(*state_->fetched);
    state_->fetched.reset();
    return true;
}

RemoteValue MemoryRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
    return {};
}

RemoteFetchInfo MemoryRemoteConfig::Info() const { return state_->info; }
