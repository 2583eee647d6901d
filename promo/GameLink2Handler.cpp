/*
 * Makes the widget loadable by name, inherited members included, and points the shared caching
 * code of its base at the GameLink2Utils files.
 */
#include "promo/GameLink2Handler.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/GameLink2Utils.h"

void GameLink2Handler::Register() {
    ComponentRegistry::Register<GameLink2Handler>("GameLink2Handler")
        .Field("logOn", &GameLink2Handler::logOn)
        .Field("configFileUrl", &GameLink2Handler::configFileUrl)
        .Field("configFileUrlSetting", &GameLink2Handler::configFileUrlSetting)
        .Field("PromoImage", &GameLink2Handler::PromoImage)
        .Field("PlayBtn", &GameLink2Handler::PlayBtn)
        .Field("closeButton", &GameLink2Handler::closeButton)
        .Method("Close", &GameLink2Handler::Close);
}

// Each call returns the same object, so all instances of this class share one set of cache files.
const PromoFileStore& GameLink2Handler::store() const { return GameLink2Utils::Store(); }
