#pragma once
// Remote settings: in-app defaults, a fetch of the remote values, activation, typed reads.
// Completions run on the main thread, never inside the call that started them; an implementation
// that is destroyed first drops them.
#include <functional>
#include <map>
#include <string>

#include "engine/sdk/RemoteFetchResult.h"
#include "engine/sdk/RemoteValue.h"

class IRemoteConfig {
public:
    using FetchCallback = std::function<void(const RemoteFetchResult&)>;

    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults) = 0;
    // Fetched values wait for Activate; a failed fetch changes no value.
    virtual void Fetch(FetchCallback done) = 0;
    // Makes the last fetched values the active ones; false when nothing new was waiting.
    virtual bool Activate() = 0;
    // Active remote value, else the default, else an empty Static value.
    virtual RemoteValue GetValue(const std::string& key) const = 0;
    virtual RemoteFetchInfo Info() const = 0;

    // Fetch, then Activate on success, then `done`.
    void FetchAndActivate(FetchCallback done);
};
