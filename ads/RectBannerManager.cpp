/*
 * Turns a panel's enable and disable into show and hide requests to the ads manager, with
 * isReverse swapping the two. Without a manager the requests do nothing.
 */
#include "ads/RectBannerManager.h"

#include "ads/AdsManager.h"
#include "engine/serialization/ComponentRegistry.h"

void RectBannerManager::Register() {
    ComponentRegistry::Register<RectBannerManager>("RectBannerManager")
        .Field("isReverse", &RectBannerManager::isReverse)
        .Method("ShowRectBanner", &RectBannerManager::ShowRectBanner)
        .Method("HideRectBanner", &RectBannerManager::HideRectBanner);
}

void RectBannerManager::OnEnable() {
    if (!isReverse) {
        ShowRectBanner();
        return;
    }
    HideRectBanner();
    // Hides again 0.1 s later, which also takes down an MREC that something else asked for just
    // after this panel opened.
    Invoke(&RectBannerManager::HideRectBanner, 0.1f);
}

void RectBannerManager::OnDisable() {
    if (isReverse)
        ShowRectBanner();
    else
        HideRectBanner();
}

void RectBannerManager::ShowRectBanner() {
    if (AdsManager::Insatance) AdsManager::Insatance->ShowMRecAdBanner();
}

void RectBannerManager::HideRectBanner() {
    if (AdsManager::Insatance) AdsManager::Insatance->HideMRecAdBanner();
}
