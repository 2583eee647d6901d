/*
 * Checks how a Slider keeps its value between its bounds, when it reports a change and how the
 * value appears in its fill and handle. Calls go straight to the slider, and a listener records
 * each reported value in a shared list that tests empty before the step they examine. Changing a
 * bound can move the value too, and then counts as a change like any other. The pointer test goes
 * the opposite way, from a canvas point to a value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        go = Place("Slider", {640, 360}, {200, 20});
        slider = go->AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { events.push_back(v); });
    }
    GameObject* go = nullptr;
    Slider* slider = nullptr;
    std::vector<float> events;
};

// The cases run on one slider, so each starts from the value the previous one left and their order
// matters. Setting -1 raises nothing because -3 has already been clamped to 0, and 10 raises
// nothing because 12 has already become 10. What counts is the clamped result, not the number
// passed in.
TEST_F(SliderTest, ValueIsClampedAndRaisesTheEventOnlyWhenItChanges) {
    slider->SetMaxValue(10);
    struct Case {
        float set, expect;
        bool raises;
    } cases[] = {
        {5, 5, true}, {5, 5, false}, {-3, 0, true}, {-1, 0, false}, {12, 10, true}, {10, 10, false}, {9.5f, 9.5f, true},
    };
    for (const Case& c : cases) {
        events.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expect) << "set " << c.set;
        if (c.raises) {
            // This has to stop the test on failure, since the next line reads the first element.
            ASSERT_EQ(events.size(), 1u) << "set " << c.set;
            EXPECT_FLOAT_EQ(events[0], c.expect);
        } else {
            EXPECT_TRUE(events.empty()) << "set " << c.set;
        }
    }
}

TEST_F(SliderTest, SetValueWithoutNotifyChangesQuietly) {
    slider->SetValueWithoutNotify(0.4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_TRUE(events.empty());
    slider->SetValueWithoutNotify(7);  // still clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, ChangingTheBoundsReclampsTheValue) {
    slider->SetMaxValue(100);
    slider->SetValue(80);
    events.clear();

    // The value of 80 no longer fits, so it is pushed down to 50 and reported once.
    slider->SetMaxValue(50);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    ASSERT_EQ(events, std::vector<float>{50});

    slider->SetMaxValue(200);  // room again: the value stays where it was pushed
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_EQ(events.size(), 1u);

    // Now the lower bound lifts the value from 50 to 60. The maximum was raised to 200 beforehand,
    // so the bounds stay in order.
    slider->SetMinValue(60);
    EXPECT_FLOAT_EQ(slider->value(), 60);
    EXPECT_EQ(events.size(), 2u);

    slider->SetMinValue(10);
    EXPECT_FLOAT_EQ(slider->value(), 60);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SliderTest, WholeNumbersRoundHalfToEven) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The exact halves show the rule: 2.5 goes down to 2 and 3.5 goes up to 4, the even neighbour
    // each time. The input 11 ends at the maximum of 10.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {9.7f, 10}, {11, 10}}) {
        slider->SetValue(in);
        EXPECT_FLOAT_EQ(slider->value(), out) << in;
    }
}

TEST_F(SliderTest, NotANumberIsIgnoredWithAWarning) {
    slider->SetValue(0.5f);
    events.clear();
    slider->SetValue(std::nanf(""));
    // A bound is guarded like the value, because clamping against not-a-number has no meaningful
    // result.
    slider->SetMaxValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Log::Contains("Slider: ignored a value that is not a number"));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    GameObject* fill = Place("Fill", {0, 0}, {0, 0}, go);
    GameObject* handle = Place("Handle", {0, 0}, {20, 20}, go);
    // Both rects are assigned before the value is set, so that the change has something to move.
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->SetMinValue(0);
    slider->SetMaxValue(4);
    slider->SetValue(1);

    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    // A value of 1 in the range 0 to 4 is a quarter of the way, so the fill's right anchor and the
    // handle's left anchor both sit at 0.25 of their parent's width.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax, (Vector2{0.25f, 1}));
    EXPECT_EQ(handle->GetComponent<RectTransform>()->anchorMin, (Vector2{0.25f, 0}));

    // A filled image shows the value as its fill amount instead.
    auto* img = fill->AddComponent<Image>();
    img->type = Image::Type::Filled;
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheRect) {
    slider->SetMaxValue(10);
    // The slider spans x 540..740 on the canvas.
    EXPECT_TRUE(slider->SetValueFromPoint({590, 360}));
    // The point is 50 units into a width of 200, a quarter of the range up to 10. The next point
    // lies beyond the right edge and is clamped to the maximum.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_TRUE(slider->SetValueFromPoint({900, 360}));
    EXPECT_FLOAT_EQ(slider->value(), 10);

    slider->interactable = false;
    // The left edge would have given 0, so a value still at 10 proves that the call was refused.
    EXPECT_FALSE(slider->SetValueFromPoint({540, 360}));
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
