#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class RaycasterTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Two overlapping buttons; "top" comes later in the hierarchy, so it is drawn over "bottom".
        bottom = MakeButton("bottom", {400, 300});
        top = MakeButton("top", {450, 300});
    }
    Button* MakeButton(const char* name, Vector2 centre, GameObject* parent = nullptr) {
        GameObject* go = Place(name, centre, {200, 100}, parent);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    static constexpr Vector2 kOverlap{420, 300};
    Button* bottom = nullptr;
    Button* top = nullptr;
};

TEST_F(RaycasterTest, PicksTheTopmostActiveControl) {
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), top);
    EXPECT_EQ(UIRaycaster::Hit({320, 300}), bottom);  // only under the bottom one
    EXPECT_EQ(UIRaycaster::Hit({1000, 600}), nullptr);

    top->gameObject->SetActive(false);
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), bottom);
}

TEST_F(RaycasterTest, ADisabledControlOnTopTakesTheHitAndPressesNothing) {
    top->interactable = false;
    EXPECT_EQ(UIRaycaster::HitObject(kOverlap), top->gameObject);
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), nullptr);
}

TEST_F(RaycasterTest, PanelsBlockUnlessTheyAreNotRaycastTargets) {
    GameObject* panel = Place("panel", {640, 360}, {1280, 720});
    auto* img = panel->AddComponent<Image>();
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), nullptr);

    img->raycastTarget = false;
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), top);

    img->raycastTarget = true;
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), top);
}

TEST_F(RaycasterTest, ALabelPassesTheHitToItsButton) {
    GameObject* label = Place("label", {100, 50}, {200, 100}, top->gameObject);
    label->AddComponent<Text>()->text = "Play";
    EXPECT_EQ(UIRaycaster::HitObject(kOverlap), label);
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), top);
}

TEST_F(RaycasterTest, GroupsThatForbidInteractionAndLaterCanvasesCount) {
    top->gameObject->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), nullptr);

    // A second canvas with a higher sorting order is on top of the first, wherever it is listed.
    GameObject* popupCanvas = GameObject::Create("Popup");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    popupCanvas->AddComponent<RectTransform>();
    Button* ok = MakeButton("ok", {420, 300}, popupCanvas);
    canvas->sortingOrder = 10;
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), nullptr);
    canvas->sortingOrder = 0;
    EXPECT_EQ(UIRaycaster::Hit(kOverlap), ok);
}

TEST_F(RaycasterTest, SlidersAreHitAndScreenPointsAreConverted) {
    GameObject* s = Place("slider", {640, 600}, {300, 40});
    auto* slider = s->AddComponent<Slider>();
    EXPECT_EQ(UIRaycaster::Hit({640, 600}), slider);

    Screen::width = 2560;  // canvas units are now two pixels each
    Screen::height = 1440;
    EXPECT_EQ(UIRaycaster::HitScreen({1280, 1200}), slider);
    EXPECT_EQ(UIRaycaster::HitScreen({1280, 200}), nullptr);
}

TEST_F(RaycasterTest, ScrollViewsClipTheirContent) {
    GameObject* view = Place("scroll", {640, 360}, {400, 100});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Place("content", {0, 50}, {2000, 100}, view);
    auto* crt = content->GetComponent<RectTransform>();
    crt->pivot = {0, 0.5f};  // content's left edge at the view's left edge
    scroll->content = crt;
    Button* inside = MakeButton("inside", {100, 50}, content);
    Button* outside = MakeButton("outside", {1500, 50}, content);

    // The view spans x 440..840; the content starts at 440, "outside" covers 1840..2040.
    EXPECT_EQ(UIRaycaster::Hit({540, 360}), inside);
    EXPECT_EQ(UIRaycaster::Hit({1940, 360}), nullptr);
    EXPECT_EQ(UIRaycaster::HitScrollRect({540, 360}), scroll);

    // 0.9 of the 1600 units of overflow: the content starts at -1000, "outside" covers 400..600.
    scroll->SetHorizontalNormalizedPosition(0.9f);
    EXPECT_FLOAT_EQ(outside->GetComponent<RectTransform>()->CanvasRect().x, 400);
    EXPECT_EQ(UIRaycaster::Hit({550, 360}), outside);
    EXPECT_EQ(UIRaycaster::Hit({420, 360}), nullptr);  // the part of "outside" left of the view
}

}  // namespace
