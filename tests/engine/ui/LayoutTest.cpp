/*
 * Checks the geometry that UI objects get from their RectTransform, from the canvas scale and from
 * a ScrollRect, plus the clamping of an image's fill amount. Positions count from the bottom-left
 * corner with y pointing up, and the expected numbers are in canvas units. Rects are read straight
 * after a field is written, with no frame stepped, so they have to reflect the current fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using LayoutTest = UiFixture;

// The rect's size is the anchor span plus sizeDelta, and its pivot sits at the anchor point plus
// anchoredPosition. For "top-left corner" the anchor is (100, 250), the offset moves it to (105,
// 245), and a pivot at the top puts the lower edge at 245 - 30 = 215. For "stretched with margins"
// the span of 400 x 200 shrinks to 380 x 190 around the centre (300, 150), giving the corner (110,
// 55).
TEST_F(LayoutTest, RectFollowsAnchorsPivotPositionAndSize) {
    const Rect parent{100, 50, 400, 200};
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expect;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}, {260, 110, 100, 40}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {60, 30}, {105, 215, 60, 30}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 60, 400, 30}},
    };
    GameObject* go = GameObject::Create("rt");
    auto* rt = go->AddComponent<RectTransform>();
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        EXPECT_EQ(rt->GetRect(parent), c.expect) << c.name;
    }
}

TEST_F(LayoutTest, CanvasScalesToTheWindowMatchingWidthAndHeightEvenly) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1280, 720, 1.0f},
                 {2560, 1440, 2.0f},
                 {1920, 1080, 1.5f},
                 {640, 360, 0.5f},
                 // 4:3 at 1280 wide: the geometric mean of 1 (width) and 960/720 (height).
                 {1280, 960, std::sqrt(960.0f / 720.0f)}};
    for (const Case& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        // Canvas units times scale must give back the window's width. At 1280 x 960 the scale is
        // about 1.155, so the canvas is only about 1108 units wide.
        EXPECT_NEAR(canvas->size().x * c.scale, c.w, 1e-2f);
    }
    Screen::width = 1920;
    Screen::height = 1080;
    // The scale is 1.5 here, so 1920 pixels are 1280 units and the pixel (960, 540) is the unit
    // (640, 360).
    EXPECT_EQ(canvas->size(), (Vector2{1280, 720}));
    EXPECT_EQ(canvas->ScreenToCanvas({960, 540}), (Vector2{640, 360}));
    // A zero size offers no usable ratio, and a scale of 0 could not be divided by, so the answer
    // falls back to 1.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, {1280, 720}, 0.5f), 1.0f);  // a minimised window
}

TEST_F(LayoutTest, ScaleAppliesAroundThePivotAndToChildren) {
    GameObject* panel = Place("panel", {640, 360}, {200, 100});
    GameObject* child = Place("child", {50, 25}, {20, 10}, panel);  // 50, 25 from the panel's corner
    // The panel's corner is at (540, 310), which puts the child's centre at (590, 335) and its own
    // corner 10 and 5 units before that.
    EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasRect(), (Rect{580, 330, 20, 10}));

    panel->transform->localScale = {2, 2, 1};
    EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasRect(), (Rect{440, 260, 400, 200}));
    // The doubled panel starts at (440, 260). The child's offset doubles to (100, 50), so its
    // centre is (540, 310), and its 40 x 20 rect starts at (520, 300).
    EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasRect(), (Rect{520, 300, 40, 20}));
    EXPECT_EQ(child->GetComponent<RectTransform>()->CanvasScale(), (Vector2{2, 2}));
}

TEST_F(LayoutTest, FillAmountIsClamped) {
    auto* img = Place("bar", {0, 0}, {10, 10})->AddComponent<Image>();
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {-1, 0}, {2, 1}, {1, 1}, {0, 0}}) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
    img->SetFillAmount(0.6f);
    // Not-a-number fails every ordered comparison, so a clamp cannot be relied on to catch it. It
    // is refused separately and the old amount stays.
    img->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.6f);
    EXPECT_TRUE(Log::Contains("Image: ignored a fill amount that is not a number on 'bar'"));
}

TEST_F(LayoutTest, ScrollPositionsAreClampedAndMoveTheContent) {
    GameObject* view = Place("levels", {640, 360}, {1000, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Place("content", {0, 100}, {3000, 200}, view);
    auto* crt = content->GetComponent<RectTransform>();
    // With the pivot on the left edge, the content's x of 0 lines it up with the view's left edge,
    // at 640 - 500 = 140 on the canvas.
    crt->pivot = {0, 0.5f};
    scroll->content = crt;
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });

    struct Case {
        float set, expect, contentX;
    } cases[] = {{0.5f, 0.5f, 140 - 1000}, {2, 1, 140 - 2000}, {-1, 0, 140}, {0.25f, 0.25f, 140 - 500}};
    for (const Case& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.expect) << c.set;
        EXPECT_FLOAT_EQ(crt->CanvasRect().x, c.contentX) << c.set;
    }
    // Each case lands on a different position from the one before, hence four events. Repeating
    // 0.25 or passing not-a-number adds none.
    EXPECT_EQ(changes, 4);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    scroll->SetHorizontalNormalizedPosition(std::nanf(""));
    EXPECT_EQ(changes, 4);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);

    // Dragging the content 200 units left reveals 200 of the 2000 units hidden on the right.
    scroll->ScrollBy({-200, 0});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.35f);
    scroll->horizontal = false;
    scroll->ScrollBy({-200, 0});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.35f);

    // Setting the same position again after the content grew places it anew, without an event.
    scroll->SetHorizontalNormalizedPosition(1);
    int before = changes;
    crt->sizeDelta.x = 4000;
    scroll->SetHorizontalNormalizedPosition(1);
    // At position 1 the right edges meet, at 140 + 1000. The wider content needs an offset of 3000
    // for that instead of 2000, so an unchanged position must not skip the placement.
    EXPECT_FLOAT_EQ(crt->CanvasRect().xMax(), 1140);
    EXPECT_EQ(changes, before);
}

}  // namespace
