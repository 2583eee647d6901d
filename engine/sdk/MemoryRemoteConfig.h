#pragma once
// Remote settings held in memory, with scripted fetch outcomes: the double that tests and
// offline runs install in place of a real back end. Main thread only.
#include <deque>
#include <memory>
#include <optional>

#include "engine/sdk/IRemoteConfig.h"

class MemoryRemoteConfig : public IRemoteConfig {
public:
    MemoryRemoteConfig();
    ~MemoryRemoteConfig() override;

    // What a successful fetch delivers.
    void SetRemoteValues(const std::map<std::string, RemoteValue>& values);
    // Outcomes of the next fetches, in order; once used up, fetches succeed.
    void ScriptFetch(const RemoteFetchResult& result);
    // While held, fetches wait (status Pending) until Release delivers them, in order.
    void Hold(bool hold);
    void Release();
    int fetchCount() const;

    void SetDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    void Fetch(FetchCallback done) override;
    bool Activate() override;
    RemoteValue GetValue(const std::string& key) const override;
    RemoteFetchInfo Info() const override;

    struct State;

private:
    std::shared_ptr<State> state_;
};
