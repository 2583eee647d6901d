/*
 * Startup runs as a chain of callbacks: Awake asks for the dependency check, an available result
 * turns collection on and starts the fetch, and a successful fetch is activated before its values
 * are read. Each callback holds a Ref and does nothing once the component is gone.
 * firebaseInitialized is the gate for both Event overloads, while config_ is set just before the
 * fetch that uses it. A failed check or fetch ends the chain early and leaves adTimer as it was.
 */
#include "analytics/firebasecall.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/IDependencyCheck.h"
#include "engine/sdk/IEventAnalytics.h"
#include "engine/sdk/SdkServices.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/Settings.h"

namespace {
constexpr const char* kSignUpMethodProperty = "sign_up_method";
constexpr const char* kUrlSetting = "remote_config_url";

// The local remote config learns its address from the settings; an installed adapter brings its own.
void PointLocalConfigAtSettings(IRemoteConfig* config) {
    if (auto* http = dynamic_cast<HttpRemoteConfig*>(config)) http->SetUrl(Settings::Get(kUrlSetting));
}
}  // namespace

void firebasecall::Register() {
    ComponentRegistry::Register<firebasecall>("firebasecall")
        .Field("Timer", &firebasecall::Timer)
        .Field("firebaseInitialized", &firebasecall::firebaseInitialized);
}

void firebasecall::Awake() {
    DontDestroyOnLoad(gameObject);
    if (!Instance) Instance = this;
    Ref<firebasecall> self(this);
    SdkServices::Dependencies()->CheckAndFixDependencies([self](DependencyStatus status) {
        if (firebasecall* me = self.get()) me->OnDependencies(status);
    });
}

void firebasecall::OnDestroy() {
    // A component that never became Instance must not clear the one that did.
    if (Instance == this) Instance = nullptr;
}

void firebasecall::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        // firebaseInitialized stays false on this path, so named events are dropped, and config_
        // stays null because no fetch is started.
        Debug::LogError(std::string("Could not resolve all dependencies: ") + ToString(status));
    }
}

void firebasecall::InitializeFirebase() {
    Debug::Log("Enabling data collection.");
    auto events = SdkServices::Events();
    events->SetAnalyticsCollectionEnabled(true);
    Debug::Log("Set user properties.");
    events->SetUserProperty(kSignUpMethodProperty, "Google");
    // Set before the fetch begins, so events flow whether or not the remote values arrive.
    firebaseInitialized = true;
    config_ = SdkServices::RemoteConfig();
    // The address has to be in place before FetchDataAsync runs at the end of this method.
    PointLocalConfigAtSettings(config_.get());
    config_->SetDefaults({{"IsRemoteAdsOn", RemoteValue(false)}});
    FetchDataAsync();
}

void firebasecall::FetchDataAsync() {
    Debug::Log("Fetching data...");
    Ref<firebasecall> self(this);
    config_->Fetch([self](const RemoteFetchResult& result) {
        if (firebasecall* me = self.get()) me->FetchComplete(result);
    });
}

void firebasecall::FetchComplete(const RemoteFetchResult& result) {
    switch (result.task) {
        case RemoteTaskState::Canceled:
            Debug::Log("Fetch canceled.");
            break;
        case RemoteTaskState::Faulted:
            Debug::Log("Fetch encountered an error.");
            break;
        case RemoteTaskState::Completed:
            Debug::Log("Fetch completed successfully!");
            break;
    }
    // The task state above is only logged; the status recorded in the config decides whether
    // values are read.
    RemoteFetchInfo info = config_->Info();
    switch (info.lastFetchStatus) {
        case RemoteFetchStatus::Success:
            // Activation comes before ReadRemoteValues so that the read sees the values just
            // fetched.
            config_->Activate();
            Debug::Log("Remote data loaded and ready (last fetch time " + FormatTime(info.fetchTime) + ").");
            ReadRemoteValues();
            break;
        case RemoteFetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteFetchFailureReason::Throttled)
                Debug::Log("Fetch throttled until " + FormatTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == RemoteFetchFailureReason::Error)
                Debug::Log(result.error.empty() ? std::string("Fetch failed for unknown reason")
                                                : "Fetch failed: " + result.error);
            break;
        case RemoteFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
        case RemoteFetchStatus::NoFetchYet:
            break;
    }
}

void firebasecall::ReadRemoteValues() {
    RemoteValue value = config_->GetValue("ADTimer");
    const std::string& text = value.StringValue();
    // Text that ReadLong accepts is used as is: "30" gives adTimer 30 and Timer 30.0. Only text
    // that is present but unreadable takes the fallback below.
    if (std::int64_t seconds = 0; value.ReadLong(seconds) || text.empty()) {
        adTimer = seconds;  // none set reads as 0
    } else {
        // Read as 0 it would pace nothing: an interstitial on every pause. The shipped interval is
        // the publisher's own choice.
        auto* http = dynamic_cast<HttpRemoteConfig*>(config_.get());
        std::int64_t shipped = 0;
        // Falls back in steps: the shipped value if this is the local config and it reads as zero
        // or more, otherwise the interval already in force, which is 0 at the start of a run.
        if (!http || !http->ShippedValue("ADTimer").ReadLong(shipped) || shipped < 0) shipped = adTimer;
        Debug::LogWarning("Remote settings: ADTimer \"" + text.substr(0, 40) +
                          "\" is not a whole number of seconds; using " + std::to_string(shipped));
        adTimer = shipped;
    }
    Timer = static_cast<float>(adTimer);
}

void firebasecall::Event(const std::string& name) {
    // Logged even when the event is then dropped, with the gate's state in front; the overload
    // with a parameter logs nothing here.
    Debug::Log(std::string(firebaseInitialized ? "True" : "False") + " " + name);
    if (firebaseInitialized) SdkServices::Events()->LogEvent(name);
}

void firebasecall::Event(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    if (firebaseInitialized) SdkServices::Events()->LogEvent(name, {{parameterName, parameterValue}});
}

std::string firebasecall::FormatTime(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r returns null when the year does not fit, and the raw number is shown instead. The
    // cast drops fractions, so 86400.9 prints as "1970-01-02 00:00:00".
    if (!gmtime_r(&t, &tm)) return std::to_string(unixSeconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}
