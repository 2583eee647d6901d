/*
 * Exposes the icon widget to the component registry and selects the cache files its inherited
 * routines read and write.
 */
#include "promo/IconLinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/IconLinkUtils.h"

void IconLinkHandler::Register() {
    ComponentRegistry::Register<IconLinkHandler>("IconLinkHandler")
        .Field("logOn", &IconLinkHandler::logOn)
        .Field("configFileUrl", &IconLinkHandler::configFileUrl)
        .Field("configFileUrlSetting", &IconLinkHandler::configFileUrlSetting)
        .Field("PromoImage", &IconLinkHandler::PromoImage)
        .Field("PlayBtn", &IconLinkHandler::PlayBtn)
        .Field("closeButton", &IconLinkHandler::closeButton)
        .Method("Close", &IconLinkHandler::Close);
}

// Returned by reference to a store that lives as long as the program, so callers may keep it.
const PromoFileStore& IconLinkHandler::store() const { return IconLinkUtils::Store(); }
