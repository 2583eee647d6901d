#pragma once
// The primary network on this machine ("HouseAds" creatives from AdSource under the network name
// "primary"): loads take the source's time, a show puts the ad on the AdStage, every impression
// pays its creative's eCPM / 1000. Callbacks run on the main thread, as the interface promises.
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/IMediationSdk.h"

class LocalMediationSdk : public IMediationSdk {
public:
    static constexpr const char* kNetwork = "primary";
    static constexpr const char* kNetworkName = "HouseAds";
    static constexpr int kNotReady = -24;  // shown while nothing was loaded

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetHandlers(AdKind kind, MediationAdHandlers handlers) override;
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
    void CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) override;
    void SetAdViewExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetAdViewBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowAdView(const std::string& adUnitId) override;
    void HideAdView(const std::string& adUnitId) override;

    // What a test asks of it.
    int loadsRequested(AdKind kind) const;
    bool adViewVisible(const std::string& adUnitId) const;
    std::string adViewExtra(const std::string& adUnitId, const std::string& key) const;
    bool hasKey() const { return !key_.empty(); }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        AdCreative creative;
    };
    struct AdViewState {
        AdKind kind = AdKind::Banner;
        AdViewPosition position = AdViewPosition::TopCenter;
        bool created = false, loaded = false, visible = false;
        AdCreative creative;
        Color background;
        std::map<std::string, std::string> extras;
    };
    const MediationAdHandlers& H(AdKind kind) const;
    static std::string FormatLabel(AdKind kind);
    void PutViewOnStage(const std::string& adUnitId);

    std::string key_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<AdKind, MediationAdHandlers> handlers_;
    std::map<std::pair<AdKind, std::string>, Slot> slots_;
    std::map<std::string, AdViewState> views_;
    std::map<AdKind, int> loads_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
