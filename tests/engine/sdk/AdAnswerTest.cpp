// What an ad server answers is untrusted: any member of the wrong type makes that answer a failed
// load with a reason, never an exception.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/AdSource.h"

TEST(AdAnswer, MembersOfTheWrongTypeAreAFailedLoad) {
    // The "error" cases are all refused for different reasons: text, a number written as a float
    // even though 1e3 is whole, and 99999999999, which is too large for a 32-bit int. In the
    // creative cases "fill" is true, yet one bad member still turns the whole answer into a failed
    // load.
    const char* bad[] = {
        R"({"fill": false, "message": 5})",
        R"({"fill": false, "message": ["no"]})",
        R"({"fill": false, "error": "204"})",
        R"({"fill": false, "error": 1e3})",
        R"({"fill": false, "error": 99999999999})",
        R"({"fill": true, "creative": {"id": "a", "picture": 7}})",
        R"({"fill": true, "creative": {"id": "a", "title": ["x"]}})",
        R"({"fill": true, "creative": {"id": "a", "title": {"t": 1}}})",
        R"({"fill": true, "creative": {"id": 3}})",
        R"({"fill": true, "creative": "a"})",
        R"({"fill": "yes"})",
        R"([true])",
    };
    Log::StartCapture();
    for (const char* body : bad) {
        SCOPED_TRACE(body);
        // Cleared for every body, so that the count of 1 below belongs to this answer alone.
        Log::ClearCapture();
        AdFill fill;
        ASSERT_NO_THROW(fill = AdSource::ParseAnswer(body));
        EXPECT_FALSE(fill.filled);
        EXPECT_EQ(fill.error.code, AdSource::kBadAnswer);
        EXPECT_FALSE(fill.error.message.empty());
        EXPECT_EQ(Log::Count("Ads: ad server answer rejected: "), 1);
    }
    Log::StopCapture();
}

TEST(AdAnswer, WellFormedAnswersStillRead) {
    AdFill fill = AdSource::ParseAnswer(R"({"fill": true, "creative": {"id": "a", "picture": "p", "title": "T"}})");
    EXPECT_TRUE(fill.filled);
    EXPECT_EQ(fill.creative.picture, "p");
    EXPECT_EQ(fill.creative.title, "T");
    fill = AdSource::ParseAnswer(R"({"fill": true, "creative": {"id": "a"}})");
    EXPECT_TRUE(fill.filled) << "picture and title may be left out";
    fill = AdSource::ParseAnswer(R"({"fill": false, "error": 3, "message": "busy"})");
    EXPECT_FALSE(fill.filled);
    // A well-formed refusal keeps the server's own code and message.
    EXPECT_EQ(fill.error.code, 3);
    EXPECT_EQ(fill.error.message, "busy");
    fill = AdSource::ParseAnswer(R"({"fill": false})");
    // With neither given, the reader supplies kNoFill and "No fill", so a refusal always differs
    // from kBadAnswer above.
    EXPECT_EQ(fill.error.code, AdSource::kNoFill);
    EXPECT_EQ(fill.error.message, "No fill");
}
