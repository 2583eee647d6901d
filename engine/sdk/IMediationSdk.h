#pragma once
// The ad-mediation SDK (the primary network): one SDK key, five formats, handlers per format. Every
// handler is called on the main thread. Interstitials, rewarded and app-open ads are loaded,
// asked whether ready and shown by ad unit id; banners and MRECs are ad views created hidden at a
// position and shown or hidden on request.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/sdk/AdTypes.h"

enum class AdViewPosition { TopCenter, TopLeft, TopRight, Centered, BottomCenter, BottomLeft, BottomRight };

struct MediationAdHandlers {
    std::function<void(const std::string& adUnitId)> onLoaded;
    std::function<void(const std::string& adUnitId, int errorCode)> onLoadFailed;
    std::function<void(const std::string& adUnitId)> onDisplayed;
    std::function<void(const std::string& adUnitId, int errorCode)> onDisplayFailed;
    std::function<void(const std::string& adUnitId)> onClicked;
    std::function<void(const std::string& adUnitId)> onHidden;
    std::function<void(const std::string& adUnitId, const std::string& label, int amount)> onReceivedReward;
    std::function<void(const std::string& adUnitId, const AdInfo& info)> onRevenuePaid;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;
    // A secret: implementations never log it.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // Replaces the handlers of a format (empty handlers: none).
    virtual void SetHandlers(AdKind kind, MediationAdHandlers handlers) = 0;

    // Interstitial, Rewarded and AppOpen.
    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement = "") = 0;

    // Banner and MRec views.
    virtual void CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetAdViewExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetAdViewBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowAdView(const std::string& adUnitId) = 0;
    virtual void HideAdView(const std::string& adUnitId) = 0;
};
