/*
 * Publishes the widget's fields and its Close method under string names, and ties every instance
 * to the one cache store of its class.
 */
#include "promo/SelfCrossPromotionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/SelfCrossPromoUtils.h"

void SelfCrossPromotionHandler::Register() {
    ComponentRegistry::Register<SelfCrossPromotionHandler>("SelfCrossPromotionHandler")
        .Field("logOn", &SelfCrossPromotionHandler::logOn)
        .Field("configFileUrl", &SelfCrossPromotionHandler::configFileUrl)
        .Field("configFileUrlSetting", &SelfCrossPromotionHandler::configFileUrlSetting)
        .Field("PromoImage", &SelfCrossPromotionHandler::PromoImage)
        .Field("PlayBtn", &SelfCrossPromotionHandler::PlayBtn)
        .Field("closeBtn", &SelfCrossPromotionHandler::closeButton)
        .Method("Close", &SelfCrossPromotionHandler::Close);
}

const PromoFileStore& SelfCrossPromotionHandler::store() const { return SelfCrossPromoUtils::Store(); }
