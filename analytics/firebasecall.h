#pragma once
// Brings up event analytics and remote config once per run (dependency check, collection on,
// defaults, one fetch, activation) and publishes the interstitial interval "ADTimer". Named
// analytics events go through Event, which drops them until collection is on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatic.h"
#include "engine/sdk/DependencyStatus.h"

class IRemoteConfig;
struct RemoteFetchResult;

class firebasecall : public Component {
public:
    static void Register();
    static inline SceneInstance<firebasecall> Instance;
    // Seconds between two paced interstitials; 0 (pacing off) until the remote value is in.
    static inline RunStatic<std::int64_t> adTimer = 0;

    float Timer = 0.0f;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void Awake() override;
    void OnDestroy() override;

    void Event(const std::string& name);
    void Event(const std::string& name, const std::string& parameterName, const std::string& parameterValue);

    // "yyyy-mm-dd hh:mm:ss" in UTC, for the fetch lines of the log.
    static std::string FormatTime(double unixSeconds);

private:
    void OnDependencies(DependencyStatus status);
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const RemoteFetchResult& result);
    void ReadRemoteValues();

    std::shared_ptr<IRemoteConfig> config_;
};
