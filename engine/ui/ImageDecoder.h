#pragma once
// Turns the bytes of a PNG or JPEG file into sprite pixels. Bytes that come from outside (a
// download, a cache file) may be anything: what does not decode, or claims a size beyond
// maxSide on either side, is refused with a reason instead of being decoded.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/SpritePicture.h"

class ImageDecoder {
public:
    static constexpr int kDefaultMaxSide = 2048;
    static std::optional<SpritePicture> Decode(std::string_view bytes, std::string* error = nullptr,
                                               int maxSide = kDefaultMaxSide);
};
