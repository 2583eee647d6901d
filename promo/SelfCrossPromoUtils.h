/*
 * Forwards each call to one shared PromoFileStore, so callers agree on the file names without
 * holding a store of their own.
 */
#pragma once
// The cache files of SelfCrossPromotionHandler: "Tolvix_SelfCrossPromo.json" and "SelfCrossPromo_<index>.png" in the
// data folder.
#include <optional>
#include <string>

#include "promo/PromoFileStore.h"

class SelfCrossPromoUtils {
public:
    static const PromoFileStore& Store();
    static std::string GetSettingsFilePath() { return Store().GetSettingsFilePath(); }
    static bool ConfigFileExists() { return Store().ConfigFileExists(); }
    static std::string GetImagePath(int index) { return Store().GetImagePath(index); }
    // Needs no Store(): the path alone decides what is read, whatever its name.
    static std::optional<SpritePicture> LoadPNG(const std::string& path) { return PromoFileStore::LoadPNG(path); }
    static Sprite GetSprite(int index) { return Store().GetSprite(index); }
};
