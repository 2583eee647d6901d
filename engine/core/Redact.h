#pragma once
// Texts made safe for a log line: web addresses lose what may carry a secret (user and password,
// the query string, the fragment).
#include <string>
#include <string_view>

class Redact {
public:
    // "https://user:pw@host/path?token=x#f" -> "https://host/path?…"; other text is returned as it is.
    static std::string Url(std::string_view text);
};
