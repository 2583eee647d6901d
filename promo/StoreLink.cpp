/*
 * Joins the configured store host and the percent-encoded id into a details link, or returns an
 * empty string without a host.
 */
#include "promo/StoreLink.h"

#include "engine/net/UrlEncode.h"
#include "engine/serialization/Settings.h"

std::string StoreLink::DetailsUrl(const std::string& id) {
    std::string host = Settings::Get(kHostSetting);
    // Tested before the scheme is added, because afterwards the string could no longer be empty.
    if (host.empty()) return {};
    if (host.find("://") == std::string::npos) host = "https://" + host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + UrlEncode(id);
}
