/*
 * Registers this widget and its bindings for scene loading, and hands the base class the file
 * store of NativeAdsUtils, through which descriptor and icons are cached.
 */
#include "promo/NativeAdsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/NativeAdsUtils.h"

void NativeAdsHandler::Register() {
    ComponentRegistry::Register<NativeAdsHandler>("NativeAdsHandler")
        .Field("logOn", &NativeAdsHandler::logOn)
        .Field("configFileUrl", &NativeAdsHandler::configFileUrl)
        .Field("configFileUrlSetting", &NativeAdsHandler::configFileUrlSetting)
        .Field("PromoImage", &NativeAdsHandler::PromoImage)
        .Field("PlayBtn", &NativeAdsHandler::PlayBtn)
        .Field("closeButton", &NativeAdsHandler::closeButton)
        .Method("Close", &NativeAdsHandler::Close);
}

// Two widgets of this class on screen therefore show and update the same cached catalogue.
const PromoFileStore& NativeAdsHandler::store() const { return NativeAdsUtils::Store(); }
