/*
 * Rebuilds the text from its scheme, bare host and path, working from the first "://".
 */
#include "engine/core/Redact.h"

std::string Redact::Url(std::string_view text) {
    size_t scheme = text.find("://");
    if (scheme == std::string_view::npos) return std::string(text);
    size_t hostStart = scheme + 3;
    size_t hostEnd = text.find_first_of("/?#", hostStart);
    std::string_view authority =
        text.substr(hostStart, hostEnd == std::string_view::npos ? text.npos : hostEnd - hostStart);
    std::string out(text.substr(0, hostStart));
    // The last '@' ends the credentials: "a@b@host" leaves "host".
    size_t at = authority.rfind('@');
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (hostEnd == std::string_view::npos) return out;
    std::string_view rest = text.substr(hostEnd);
    size_t cut = rest.find_first_of("?#");
    out += rest.substr(0, cut);
    // A fragment without a query is marked with '?' too.
    if (cut != std::string_view::npos) out += "?\u2026";
    return out;
}
