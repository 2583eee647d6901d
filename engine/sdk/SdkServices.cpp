/*
 * Holds one shared instance of each SDK service for the whole process. A getter creates the
 * default implementation on first use, and a setter replaces it or, given null, clears the slot so
 * that the next getter makes a new one. Getters return shared pointers, so code that already holds
 * a service keeps it alive and goes on using it after a replacement.
 */
#include "engine/sdk/SdkServices.h"

#include <mutex>

#include "engine/sdk/HttpRemoteConfig.h"
#include "engine/sdk/LocalConsentService.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalDependencyCheck.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalHost.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/LocalSecondaryAdSdk.h"

namespace {
// One mutex guards all the slots. It protects the pointers, not the services, whose own calls run
// outside it.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<IEventAnalytics> events;
    std::shared_ptr<IRevenueAnalytics> revenue;
    std::shared_ptr<IProgressionAnalytics> progression;
    std::shared_ptr<ICustomEventAnalytics> custom;
    std::shared_ptr<IRemoteConfig> remote;
    std::shared_ptr<IDependencyCheck> dependencies;
    std::shared_ptr<IReviewService> review;
    std::shared_ptr<IHostPlatform> host;
    std::shared_ptr<IMediationSdk> mediation;
    std::shared_ptr<ISecondaryAdSdk> secondary;
    std::shared_ptr<IConsentService> consent;
};

// A function-local static is built on first use, and C++ makes that thread-safe, so services can
// be requested even while other static objects are being initialized.
Registry& R() {
    static Registry r;
    return r;
}

template <class Local, class I>
std::shared_ptr<I> GetOrMake(std::shared_ptr<I> Registry::*slot) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    if (!(r.*slot)) r.*slot = std::make_shared<Local>();
    return r.*slot;
}

template <class I>
void Install(std::shared_ptr<I> Registry::*slot, std::shared_ptr<I> service) {
    Registry& r = R();
    std::shared_ptr<I> old;  // let go outside the lock: a service's destructor may use the registry
    {
        std::lock_guard lock(r.mutex);
        // Moved out so that the last reference may go after the block ends. Releasing
        // LocalSecondaryAdSdk, for one, can join its callback thread, and a handler still queued
        // there may call a getter and need this mutex.
        old = std::move(r.*slot);
        r.*slot = std::move(service);  // empty: made afresh on next use
    }
}
}  // namespace

std::shared_ptr<IEventAnalytics> SdkServices::Events() { return GetOrMake<LocalEventAnalytics>(&Registry::events); }

std::shared_ptr<IRevenueAnalytics> SdkServices::Revenue() {
    return GetOrMake<LocalRevenueAnalytics>(&Registry::revenue);
}

std::shared_ptr<IProgressionAnalytics> SdkServices::Progression() {
    return GetOrMake<LocalProgressionAnalytics>(&Registry::progression);
}

std::shared_ptr<ICustomEventAnalytics> SdkServices::CustomEvents() {
    return GetOrMake<LocalCustomEventAnalytics>(&Registry::custom);
}

// Unlike the analytics getters, the default here is the HTTP implementation; install a
// MemoryRemoteConfig first where fetches should be scripted.
std::shared_ptr<IRemoteConfig> SdkServices::RemoteConfig() { return GetOrMake<HttpRemoteConfig>(&Registry::remote); }

std::shared_ptr<IDependencyCheck> SdkServices::Dependencies() {
    return GetOrMake<LocalDependencyCheck>(&Registry::dependencies);
}

std::shared_ptr<IMediationSdk> SdkServices::Mediation() { return GetOrMake<LocalMediationSdk>(&Registry::mediation); }

std::shared_ptr<ISecondaryAdSdk> SdkServices::SecondaryAds() {
    return GetOrMake<LocalSecondaryAdSdk>(&Registry::secondary);
}

std::shared_ptr<IConsentService> SdkServices::Consent() { return GetOrMake<LocalConsentService>(&Registry::consent); }

void SdkServices::SetMediation(std::shared_ptr<IMediationSdk> s) { Install(&Registry::mediation, std::move(s)); }

void SdkServices::SetSecondaryAds(std::shared_ptr<ISecondaryAdSdk> s) { Install(&Registry::secondary, std::move(s)); }

void SdkServices::SetConsent(std::shared_ptr<IConsentService> s) { Install(&Registry::consent, std::move(s)); }

void SdkServices::SetEvents(std::shared_ptr<IEventAnalytics> s) { Install(&Registry::events, std::move(s)); }

void SdkServices::SetRevenue(std::shared_ptr<IRevenueAnalytics> s) { Install(&Registry::revenue, std::move(s)); }

void SdkServices::SetProgression(std::shared_ptr<IProgressionAnalytics> s) {
    Install(&Registry::progression, std::move(s));
}

void SdkServices::SetCustomEvents(std::shared_ptr<ICustomEventAnalytics> s) {
    Install(&Registry::custom, std::move(s));
}

void SdkServices::SetRemoteConfig(std::shared_ptr<IRemoteConfig> s) { Install(&Registry::remote, std::move(s)); }

void SdkServices::SetDependencies(std::shared_ptr<IDependencyCheck> s) {
    Install(&Registry::dependencies, std::move(s));
}

// The default is built with its constructor's own store page; to use another, install a service
// made with it through SetReview.
std::shared_ptr<IReviewService> SdkServices::Review() { return GetOrMake<LocalReviewService>(&Registry::review); }

std::shared_ptr<IHostPlatform> SdkServices::Host() { return GetOrMake<LocalHost>(&Registry::host); }

void SdkServices::SetReview(std::shared_ptr<IReviewService> s) { Install(&Registry::review, std::move(s)); }

void SdkServices::SetHost(std::shared_ptr<IHostPlatform> s) { Install(&Registry::host, std::move(s)); }

// Clears the slots one by one, each under its own lock, so another thread can see some services
// already renewed and others not, or refill a slot before this returns. Nothing is created here;
// fresh defaults appear when next asked for. A new service needs its line here as well, or it
// would survive a reset.
void SdkServices::Reset() {
    SetEvents(nullptr);
    SetRevenue(nullptr);
    SetProgression(nullptr);
    SetCustomEvents(nullptr);
    SetRemoteConfig(nullptr);
    SetDependencies(nullptr);
    SetReview(nullptr);
    SetHost(nullptr);
    SetMediation(nullptr);
    SetSecondaryAds(nullptr);
    SetConsent(nullptr);
}
