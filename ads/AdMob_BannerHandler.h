#pragma once
// A banner of the secondary network. It loads one (hidden) when it starts unless ads were removed;
// nothing in the game shows it. SDK callbacks arrive on the SDK's thread and only set flags.
#include <atomic>
#include <memory>
#include <string>

#include "ads/BannerPosition.h"
#include "ads/BannerSize.h"
#include "engine/core/Component.h"
#include "engine/sdk/IMediationSdk.h"
#include "engine/sdk/ISecondaryAdSdk.h"

class ISecondaryBannerView;

class AdMob_BannerHandler : public Component {
public:
    static void Register();

    std::string bannerID;
    std::shared_ptr<ISecondaryBannerView> bannerView;
    BannerSize m_bannerSize = BannerSize::Adaptive;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    AdViewPosition adPosition = AdViewPosition::BottomCenter;
    SecondaryBannerSize adSize = SecondaryBannerSize::Adaptive;
    std::string outputMessage;
    bool dontDestroyOnLoad = false;
    bool isshowBanner = false;
    bool CalledFromShow = false;

    void Start() override;
    void OnDestroy() override;

    void RequestBanner(bool isshow);
    void bannerShow();
    void bannerHide();
    void DestroyBanner();
    bool isBannerAvailable();
    bool isLoaded() const { return flags_->isLoaded; }
    bool notLoadDuetoEcpm() const { return flags_->notLoadDuetoEcpm; }

    static AdViewPosition ToSdk(BannerPosition p);
    static SecondaryBannerSize ToSdk(BannerSize s);

private:
    struct Flags {
        std::atomic<bool> isLoaded{false};
        std::atomic<bool> notLoadDuetoEcpm{false};
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
