/*
 * Holds the fixed table that gives each widget class its cache file names and log prefix, looked
 * up by exact class name. The rows are built on the first call and live until exit, so callers may
 * keep the returned reference. Renaming an icon prefix strands the old files, because Trim matches
 * only the current one.
 */
#include "promo/PromoVariant.h"

const PromoVariant& PromoVariant::Of(std::string_view widget) {
    // Four classes once shared "NativeAds: ", so their lines could not be told apart; each logs
    // under its own name now.
    static const PromoVariant rows[] = {
        {"SelfCrossPromotionHandler",
         "SelfCrossPromoUtils",
         {"Tolvix_SelfCrossPromo.json", "SelfCrossPromo_"},
         "SelfCrossPromo: "},
        {"NativeAdsHandler", "NativeAdsUtils", {"Tolvix_NativeAds.json", "NativeAds_"}, "NativeAds: "},
        {"IconLinkHandler", "IconLinkUtils", {"icon_Ads.json", "IconAds_"}, "IconLinkHandler: "},
        {"GameLink2Handler",
         "GameLink2Utils",
         {"GameLink2_NativeAds.json", "Gamelink2NativeAds_"},
         "GameLink2Handler: "},
        {"GameLink3Handler",
         "GameLink3Utils",
         {"GameLink3_NativeAds.json", "Gamelink3NativeAds_"},
         "GameLink3Handler: "},
        {"MoreAppsHandler", "Utils", {"Tolvix_MoreApps.json", "MoreAppIcon_"}, "MoreAppsPage: "},
    };
    for (const PromoVariant& row : rows)
        if (row.widget == widget) return row;
    // A name without a row gets this one, so callers always receive a valid reference.
    static const PromoVariant unknown{"", "", {"", ""}, "Promo: "};
    return unknown;
}
