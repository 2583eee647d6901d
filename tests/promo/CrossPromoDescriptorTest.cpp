/*
 * Feeds JSON text to CrossPromoDescriptor::Parse and checks where it forgives and where it
 * refuses. Mistyped scalars and entries fall back to defaults, while a list of the wrong type or
 * an unreadable document makes the result test false and fills the optional reason string.
 */
#include <gtest/gtest.h>

#include "promo/CrossPromoDescriptor.h"

namespace {
TEST(CrossPromoDescriptor, ReadsTheAndroidListAndIgnoresEverythingElse) {
    auto d = CrossPromoDescriptor::Parse(R"({
        "Version": 12, "Extra": {"a": 1},
        "AppsList-iOS": [{"AppTitle": "Ios", "IconUrl": "http://h/i.png", "Id": "ios"}],
        "AppsList-Android": [
            {"AppTitle": "One", "IconUrl": "http://h/1.png", "Id": "com.one", "Rating": 5},
            {},
            {"AppTitle": 7, "Id": null},
            "not an entry"
        ]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Version, 12);
    // Malformed entries keep their places: the empty object, the mistyped one and the bare string
    // become blank items, so the count is 4 and the indices match the document.
    ASSERT_EQ(d->AppsCount, 4);
    ASSERT_EQ(d->Items.size(), 4u);
    EXPECT_EQ(d->Items[0].AppTitle, "One");
    EXPECT_EQ(d->Items[0].IconUrl, "http://h/1.png");
    EXPECT_EQ(d->Items[0].Id, "com.one");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(d->Items[i].AppTitle, "") << i;
        EXPECT_EQ(d->Items[i].IconUrl, "") << i;
        EXPECT_EQ(d->Items[i].Id, "") << i;
    }
}

TEST(CrossPromoDescriptor, VersionAndListDefaults) {
    // A count of -1 means that Parse must fail; the version is then not compared.
    struct Case {
        const char* json;
        int version;
        int count;
    } cases[] = {
        {R"({})", 0, 0},
        {R"({"Version": "3"})", 0, 0},
        {R"({"Version": 2.5})", 0, 0},
        {R"({"Version": -4})", -4, 0},
        {R"({"Version": 99999999999})", 0, 0},
        {R"({"Version": 1, "AppsList-Android": []})", 1, 0},
        {R"({"Version": 1, "AppsList-Android": null})", -1, -1},
    };
    // A version that is a string, a fraction or beyond the int range reads as 0, not converted,
    // rounded or wrapped. A missing list counts 0 entries, but a null one rejects the document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto d = CrossPromoDescriptor::Parse(c.json);
        if (c.count < 0) {
            EXPECT_FALSE(d);
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Version, c.version);
        EXPECT_EQ(d->AppsCount, c.count);
    }
}

TEST(CrossPromoDescriptor, UnreadableDocumentsSayWhy) {
    // "[]" and "3" are valid JSON, yet they fail because the top level must be an object.
    for (const char* bad : {"", "nope", "[]", "3", R"({"AppsList-Android": {"a": 1}})", R"({"Version": 1,)"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(CrossPromoDescriptor::Parse(bad, &why));
        EXPECT_FALSE(why.empty());
    }
    // The 100 brackets are balanced, so depth is the one thing wrong with this document.
    std::string deep = std::string(100, '[') + std::string(100, ']');
    std::string why;
    EXPECT_FALSE(CrossPromoDescriptor::Parse(R"({"x": )" + deep + "}", &why));
    EXPECT_EQ(why, "document nested too deeply");
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(CrossPromoDescriptor::Parse(R"({"x": ")" + deep + R"("})"));
}
}  // namespace
