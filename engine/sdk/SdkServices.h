#pragma once
// The active implementation of each service. Until something else is installed, each is the
// local implementation; installing nullptr puts a fresh local one back. Safe from any thread.
#include <memory>

class IEventAnalytics;
class IRevenueAnalytics;
class IProgressionAnalytics;
class ICustomEventAnalytics;
class IRemoteConfig;
class IDependencyCheck;
class IReviewService;
class IHostPlatform;
class IMediationSdk;
class ISecondaryAdSdk;
class IConsentService;

class SdkServices {
public:
    static std::shared_ptr<IEventAnalytics> Events();
    static std::shared_ptr<IRevenueAnalytics> Revenue();
    static std::shared_ptr<IProgressionAnalytics> Progression();
    static std::shared_ptr<ICustomEventAnalytics> CustomEvents();
    static std::shared_ptr<IRemoteConfig> RemoteConfig();
    static std::shared_ptr<IDependencyCheck> Dependencies();
    static std::shared_ptr<IReviewService> Review();
    static std::shared_ptr<IHostPlatform> Host();
    // The two ad networks and the consent service (local ones: LocalMediationSdk,
    // LocalSecondaryAdSdk, LocalConsentService).
    static std::shared_ptr<IMediationSdk> Mediation();
    static std::shared_ptr<ISecondaryAdSdk> SecondaryAds();
    static std::shared_ptr<IConsentService> Consent();

    static void SetEvents(std::shared_ptr<IEventAnalytics> service);
    static void SetRevenue(std::shared_ptr<IRevenueAnalytics> service);
    static void SetProgression(std::shared_ptr<IProgressionAnalytics> service);
    static void SetCustomEvents(std::shared_ptr<ICustomEventAnalytics> service);
    static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> service);
    static void SetDependencies(std::shared_ptr<IDependencyCheck> service);
    static void SetReview(std::shared_ptr<IReviewService> service);
    static void SetHost(std::shared_ptr<IHostPlatform> service);
    static void SetMediation(std::shared_ptr<IMediationSdk> service);
    static void SetSecondaryAds(std::shared_ptr<ISecondaryAdSdk> service);
    static void SetConsent(std::shared_ptr<IConsentService> service);

    // Fresh local implementations of everything (between tests).
    static void Reset();
};
