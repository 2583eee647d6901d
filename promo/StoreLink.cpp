/*
 * Turns a game id into the address of its store page. The host setting is read on each call, and
 * an empty result has to be handled by the caller.
 */
#include "promo/StoreLink.h"

#include "engine/serialization/Settings.h"

std::string StoreLink::Encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 127 stays positive and c >> 4 is a valid index from 0 to 15.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // A space is 32: 32 >> 4 is 2 and 32 & 15 is 0, which gives %20.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string StoreLink::DetailsUrl(const std::string& id) {
    std::string host = Settings::Get(kHostSetting);
    if (host.empty()) return {};
    if (host.find("://") == std::string::npos) host = "https://" + host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + Encode(id);
}
