/*
 * Checks UrlEncode against a table of samples: letters, digits, '-', '.', '_' and '~' stay, other
 * bytes, a NUL included, become '%' and two upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "engine/net/UrlEncode.h"

TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"com.Example_app-2~", "com.Example_app-2~"},
        {"a&id=evil b", "a%26id%3Devil%20b"},
        {"/../?#%+", "%2F..%2F%3F%23%25%2B"},
        {"\xC3\xA9", "%C3%A9"},  // bytes above 127 stay positive
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}
