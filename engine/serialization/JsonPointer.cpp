/*
 * Extends a pointer by one object key or array index.
 */
#include "engine/serialization/JsonPointer.h"

namespace JsonPointer {
std::string Append(const std::string& base, std::string_view key) {
    std::string out = base + "/";
    // A single pass keeps the ~ of an added ~1 from being escaped again: a/b~ gives a~1b~0.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Append(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }
}  // namespace JsonPointer
