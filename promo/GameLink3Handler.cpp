/*
 * Registers the widget's fields and its Close method under the names scenes use, and supplies the
 * store that the inherited download and cache code works on.
 */
#include "promo/GameLink3Handler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/GameLink3Utils.h"

void GameLink3Handler::Register() {
    ComponentRegistry::Register<GameLink3Handler>("GameLink3Handler")
        .Field("logOn", &GameLink3Handler::logOn)
        .Field("configFileUrl", &GameLink3Handler::configFileUrl)
        .Field("configFileUrlSetting", &GameLink3Handler::configFileUrlSetting)
        .Field("PromoImage", &GameLink3Handler::PromoImage)
        .Field("PlayBtn", &GameLink3Handler::PlayBtn)
        .Field("closeButton", &GameLink3Handler::closeButton)
        .Method("Close", &GameLink3Handler::Close);
}

// Instances share this one store, and with it the descriptor and icon files.
const PromoFileStore& GameLink3Handler::store() const { return GameLink3Utils::Store(); }
