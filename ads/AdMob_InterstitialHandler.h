#pragma once
// One interstitial slot of the secondary network. The SDK calls back on its own thread: the
// handlers only set flags and post new loads to the main thread; the reward of an interstitial
// shown in rewarded mode is granted by Update, one frame after it closed.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class ISecondaryInterstitialAd;

class AdMob_InterstitialHandler : public Component {
public:
    static void Register();

    std::string interstitialID;
    std::shared_ptr<ISecondaryInterstitialAd> interstitial;
    std::string outputMessage;
    bool dontDestroyOnLoad = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OutputMessage(const std::string& message) { outputMessage = message; }
    void requestInterstitial();
    // False when the network refused the show (another full-screen ad is up).
    bool ShowInterstitial(bool rewarded);
    bool IsInterstitialReady() const;

    // The ad showing now was shown in rewarded mode / a reward is due next frame.
    bool isrewarded() const { return flags_->isrewarded; }
    bool givereward() const { return flags_->givereward; }

private:
    struct Flags {
        std::atomic<bool> isrewarded{false};
        std::atomic<bool> givereward{false};
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};
