// A panel kept whole in a narrow window (FitToScreen) and an element moved for an upright one
// (PortraitLayout), both following the window as it is resized.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/FitToScreen.h"
#include "engine/ui/PortraitLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
using WindowFit = UiFixture;

TEST_F(WindowFit, APanelShrinksToAPortraitWindowAndAStretchedOneStillCoversIt) {
    GameObject* box = Place("Box", {640, 360}, {1000, 400});
    // Place anchors to the bottom-left; centred anchors keep the box in the middle when the canvas
    // changes size.
    box->GetComponent<RectTransform>()->anchorMin = box->GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    box->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    box->AddComponent<FitToScreen>()->margin = 10;
    GameObject* backdrop = Place("Backdrop", {0, 0}, {0, 0});
    backdrop->GetComponent<RectTransform>()->Stretch();
    auto* fit = backdrop->AddComponent<FitToScreen>();
    // A stretched rect follows the window's own size, so the size that has to fit is given here:
    // 720 / 900 = 0.8 in the upright window.
    fit->size = {900, 600};
    fit->margin = 0;
    GameObject* corner = Place("Corner", {20, 20}, {40, 40}, backdrop);  // anchored bottom-left

    // Upright, the box has 720 - 2 * 10 = 700 units for its width of 1000, hence 0.7. In the wide
    // window both panels have room to grow, yet the scale stops at 1. Repeating the first size
    // checks that the shrinking is undone.
    struct Case {
        int w, h;
        float boxScale, backdropScale;
    } cases[] = {{1280, 720, 1.0f, 1.0f}, {720, 1280, 0.7f, 0.8f}, {1280, 720, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::width = c.w, Screen::height = c.h;
        h.Step();
        const Rect window = canvas->rect();
        EXPECT_NEAR(box->transform->localScale.x, c.boxScale, 1e-4f);
        EXPECT_NEAR(box->GetComponent<RectTransform>()->CanvasRect().width, 1000 * c.boxScale, 0.01f);
        EXPECT_NEAR(backdrop->transform->localScale.x, c.backdropScale, 1e-4f);
        // At scale 0.8 the rect itself must be 1 / 0.8 = 1.25 times the window, 900 x 1600, to
        // cover it once scaled.
        Rect covered = backdrop->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(covered.width, window.width, 0.01f);
        EXPECT_NEAR(covered.height, window.height, 0.01f);
        // What is anchored to the panel's corner stays in the window's corner, scaled with it.
        Rect r = corner->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(r.x, 0, 0.01f);
        EXPECT_NEAR(r.width, 40 * c.backdropScale, 0.01f);
    }
}

TEST_F(WindowFit, AnElementTakesItsUprightPlaceAndGivesItBack) {
    GameObject* go = Place("Strip", {100, 600}, {300, 60});
    auto* upright = go->AddComponent<PortraitLayout>();
    upright->offset = {-50, -90};
    upright->grow = {200, 0};
    auto* rt = go->GetComponent<RectTransform>();
    // Upright, the position is (100 - 50, 600 - 90) = (50, 510) and the width 300 + 200 = 500.
    // That size comes twice so that an offset added again on a later frame would show; 900 x 700
    // is wider than tall, so the original values return.
    for (auto [w, hgt, x, y, width] : {std::tuple{1280, 720, 100.0f, 600.0f, 300.0f},
                                       {720, 1280, 50.0f, 510.0f, 500.0f},
                                       {720, 1280, 50.0f, 510.0f, 500.0f},
                                       {900, 700, 100.0f, 600.0f, 300.0f}}) {
        Screen::width = w, Screen::height = hgt;
        h.Step();
        EXPECT_EQ(rt->anchoredPosition, Vector2(x, y)) << w << "x" << hgt;
        EXPECT_EQ(rt->sizeDelta.x, width) << w << "x" << hgt;
    }
}
}  // namespace
