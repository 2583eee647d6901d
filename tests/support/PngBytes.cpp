/*
 * Fills an RGBA buffer with one colour and has stb_image_write encode it straight into a string,
 * with no file involved.
 */
#include "tests/support/PngBytes.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

std::string PngBytes(int w, int h, uint32_t argb) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // The encoder takes bytes in R, G, B, A order while argb has alpha on top: 0xff3366cc is
        // stored as 33 66 cc ff.
        rgba[i] = static_cast<unsigned char>(argb >> 16);
        rgba[i + 1] = static_cast<unsigned char>(argb >> 8);
        rgba[i + 2] = static_cast<unsigned char>(argb);
        rgba[i + 3] = static_cast<unsigned char>(argb >> 24);
    }
    std::string out;
    // The final argument is the row stride in bytes, w * 4 because rows are packed without
    // padding.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}
