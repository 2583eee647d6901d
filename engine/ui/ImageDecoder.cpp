/*
 * Bytes pass three checks before the full decode runs: their length, a read of the header alone,
 * and the size that header claims. Each refusal writes its reason through the optional error
 * pointer and returns an empty optional; success leaves error untouched. The decoded buffer
 * belongs to the image library, so its pixels are repacked into the SpritePicture and the buffer
 * is freed before returning.
 */
#include "engine/ui/ImageDecoder.h"

#include <climits>

// Private copy of the decoder: the desktop front end has its own, and static functions keep the
// two from clashing at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
bool Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

std::optional<SpritePicture> ImageDecoder::Decode(std::string_view bytes, std::string* error, int maxSide) {
    if (bytes.empty()) {
        Refuse(error, "no image data");
        return std::nullopt;
    }
    // The library takes the length as an int, so a longer buffer would be cut to a wrong length by
    // the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Refuse(error, "image data too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // The header first: a tiny file may claim an enormous picture.
    if (!stbi_info_from_memory(data, size, &w, &h, &n)) {
        Refuse(error, std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        Refuse(error, "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                          std::to_string(maxSide) + " on a side");
        return std::nullopt;
    }
    // The 4 asks for RGBA whatever the file holds, which is what the stride of four bytes in the
    // loop below relies on.
    stbi_uc* rgba = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    if (!rgba) {
        Refuse(error, std::string("image does not decode (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    SpritePicture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const stbi_uc* q = rgba + i * 4;
        // Bytes 10 20 30 FF (hex, in R G B A order) become 0xFF102030. Widening alpha to unsigned
        // first keeps the shift by 24 out of a signed int's sign bit.
        p.pixels[i] = (uint32_t{q[3]} << 24) | (uint32_t{q[0]} << 16) | (uint32_t{q[1]} << 8) | q[2];
    }
    stbi_image_free(rgba);
    return p;
}
