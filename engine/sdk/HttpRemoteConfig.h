#pragma once
// Remote settings fetched by HTTP GET as one JSON object document, e.g.
//   {"ADTimer": 45, "IsRemoteAdsOn": true}
// (the game ships one, config/remote_settings.json, for when no server is set or none answers).
// Each member becomes a value: strings as they are, numbers and booleans as their JSON text,
// arrays and objects as JSON text. Fetch and read on the main thread.
#include <memory>
#include <string>

#include "engine/net/HttpOptions.h"
#include "engine/sdk/IRemoteConfig.h"

class HttpRemoteConfig : public IRemoteConfig {
public:
    static HttpOptions DefaultOptions();

    explicit HttpRemoteConfig(std::string url = {}, const HttpOptions& options = DefaultOptions());
    ~HttpRemoteConfig() override;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    // Empty: no server is asked (see SetShipped). The URL is never logged.
    void SetUrl(std::string url);
    // The settings the game ships with: what a fetch delivers, with a log line, when no URL is set
    // or the server gives no usable answer (throttled and pending fetches stay as they are).
    // Without them such a fetch fails.
    void SetShipped(std::map<std::string, RemoteValue> values);
    RemoteValue ShippedValue(const std::string& key) const;

    void SetDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    void Fetch(FetchCallback done) override;
    bool Activate() override;
    RemoteValue GetValue(const std::string& key) const override;
    RemoteFetchInfo Info() const override;

    // The members of a fetched document, or an error text (nothing set) when it is not a JSON object
    // or nests more than 64 deep.
    static std::string ParseDocument(const std::string& body, std::map<std::string, RemoteValue>& values);

    struct State;

private:
    std::shared_ptr<State> state_;
};
