/*
 * Checks image bytes on their way to a named sprite: the decoder turns PNG data into a pixel
 * buffer or reports an error, and the registry keeps one picture per name. The registry is static,
 * so its test clears it before counting entries.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteRegistry.h"
#include "tests/support/PngBytes.h"

namespace {
TEST(ImageDecoder, DecodesAPngIntoStraightArgb) {
    std::string error;
    auto p = ImageDecoder::Decode(PngBytes(3, 2, 0x80ff2010u), &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    ASSERT_EQ(p->pixels.size(), 6u);
    // Index 5 is the last of the 3 x 2 pixels. Red stays ff beside an alpha of 80; premultiplied
    // colour would have roughly halved it.
    EXPECT_EQ(p->pixels[5], 0x80ff2010u);
}

TEST(ImageDecoder, RefusesWhatIsNotAnImageOrTooLarge) {
    std::string png = PngBytes(16, 16);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>404</html>"},
        {"truncated", png.substr(0, png.size() / 2)},
        {"too wide", PngBytes(3000, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // The same 16 x 16 picture is refused under a limit of 8, and a null error pointer is
    // accepted.
    EXPECT_FALSE(ImageDecoder::Decode(png, nullptr, 8)) << "the caller's limit counts";
}

TEST(SpriteRegistry, ANameGetsItsLatestPicture) {
    SpriteRegistry::Clear();
    Sprite s = SpriteRegistry::Add("download:x", *ImageDecoder::Decode(PngBytes(4, 2)));
    EXPECT_EQ(s.name, "download:x");
    ASSERT_TRUE(s.size);
    EXPECT_EQ(s.size->x, 4);
    SpriteRegistry::Add("download:x", *ImageDecoder::Decode(PngBytes(5, 5)));
    EXPECT_EQ(SpriteRegistry::Find("download:x")->width, 5);
    // The second Add replaced the 4-wide picture instead of adding an entry.
    EXPECT_EQ(SpriteRegistry::Count(), 1u);
    SpriteRegistry::Remove("download:x");
    EXPECT_EQ(SpriteRegistry::Find("download:x"), nullptr);
}
}  // namespace
