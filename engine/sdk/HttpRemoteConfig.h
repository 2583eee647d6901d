#pragma once
// Remote settings fetched by HTTP GET as one JSON object document, e.g.
//   {"ADTimer": 45, "IsRemoteAdsOn": true}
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

    // Empty: every fetch fails at once with a log line. The URL is never logged.
    void SetUrl(std::string url);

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
