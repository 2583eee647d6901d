#include <gtest/gtest.h>

#include "app/desktop/RenderTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/Toast.h"
#include "tests/desktop/DesktopFixture.h"

namespace {
// No camera: the 3D view is sky and ground, the HUD is drawn over it.
class UiRendererTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        hud = RenderTestScene::BuildHud();
    }
    // Rows (top-left origin) in the throttle's column holding the handle's white.
    int HandleRow() const {
        int x = static_cast<int>(1180 * buf.width / 1280.0f);
        for (int y = 0; y < buf.height; ++y) {
            Rgb p = Rgb::Of(buf.At(x, y));
            if (p.r > 230 && p.g > 230 && p.b > 230) return y;
        }
        return -1;
    }
    RenderTestScene::Hud hud;
};
}  // namespace

TEST_F(UiRendererTest, TextIsDrawnInItsRectAndFollowsItsValue) {
    // The speed panel spans canvas x 1000..1260, y 585..695: pixels 25..135 from the top. Its text
    // is white, the panel dark over the sky.
    auto white = [this] {
        int n = 0;
        for (int y = 25; y < 135; ++y)
            for (int x = 1000; x < 1260; ++x) {
                Rgb p = Rgb::Of(buf.At(x, y));
                n += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return n;
    };
    Render();
    int before = white();
    EXPECT_GT(before, 100);  // the "0"
    hud.speed->text = "88";
    Render();
    EXPECT_GT(white(), before * 3 / 2);
    hud.speed->gameObject->SetActive(false);
    Render();
    EXPECT_EQ(white(), 0);
}

TEST_F(UiRendererTest, SliderHandleMovesWithTheValue) {
    Render();
    int atZero = HandleRow();
    ASSERT_GE(atZero, 0);
    hud.throttle->SetValue(100);
    Render();
    int atFull = HandleRow();
    hud.throttle->SetValue(50);
    Render();
    int atHalf = HandleRow();
    // Bottom to top: the handle rises (smaller rows) as the value grows, 340 units of travel.
    EXPECT_NEAR(atZero - atFull, 340, 4);
    EXPECT_NEAR(atZero - atHalf, 170, 4);
}

TEST_F(UiRendererTest, UiScalesWithTheWindow) {
    Resize(640, 360);
    Render();
    int small = HandleRow();
    Resize(1280, 720);
    Render();
    EXPECT_NEAR(HandleRow(), small * 2, 3);
}

TEST_F(UiRendererTest, ButtonLooksPressedAndDisabled) {
    auto brakeColor = [this] { return Rgb::Of(buf.At(980, 620)); };
    Render();
    Rgb normal = brakeColor();
    ASSERT_TRUE(hud.brake->Press());
    Render();
    Rgb pressed = brakeColor();
    EXPECT_LT(pressed.r, normal.r - 20);  // the pressed tint darkens
    hud.brake->Release();
    // Held by a key through the vehicle kit's flag: the same look.
    auto* kit = hud.brake->gameObject->AddComponent<VehicleUIButton>();
    kit->pressing = true;
    Render();
    EXPECT_EQ(brakeColor().r, pressed.r);
    kit->pressing = false;
    hud.brake->interactable = false;
    Render();
    Rgb disabled = brakeColor();
    EXPECT_NE(disabled.r, normal.r);  // dimmed and half transparent
    EXPECT_LT(disabled.r, normal.r);
}

TEST_F(UiRendererTest, RadialAndHorizontalFills) {
    // The timer's radial fill grows clockwise from the top; at 0.3 only the upper right shows.
    hud.timer->SetFillAmount(0.3f);
    Render();
    // Centre (80, 640) in canvas units -> pixel (80, 80); 40 units out in each direction.
    auto lit = [this](int x, int y) {
        Rgb p = Rgb::Of(buf.At(x, y));
        return p.r > 200 && p.g > 150 && p.b < 100;
    };
    EXPECT_TRUE(lit(110, 60));    // upper right
    EXPECT_FALSE(lit(110, 110));  // lower right
    EXPECT_FALSE(lit(50, 60));    // upper left
    hud.timer->SetFillAmount(0.8f);
    Render();
    EXPECT_TRUE(lit(110, 110));
    EXPECT_TRUE(lit(50, 110));
    EXPECT_FALSE(lit(50, 60));  // the last fifth, top left, is still empty

    hud.timer->fillMethod = Image::FillMethod::Horizontal;
    hud.timer->fillOrigin = 0;
    hud.timer->SetFillAmount(0.5f);
    Render();
    EXPECT_TRUE(lit(40, 80));
    EXPECT_FALSE(lit(120, 80));
}

TEST_F(UiRendererTest, ScrollViewClipsItsContent) {
    GameObject* canvasObj = Canvas::RootCanvases().front()->gameObject;
    GameObject* view = GameObject::Create("scroll", canvasObj->transform);
    auto* vrt = view->AddComponent<RectTransform>();
    vrt->anchorMin = vrt->anchorMax = {0, 0};
    vrt->anchoredPosition = {640, 360};
    vrt->sizeDelta = {200, 200};
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", view->transform);
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {200, 1000};
    content->AddComponent<Image>()->color = {1, 0, 1, 1};
    scroll->content = crt;
    scroll->viewport = vrt;
    scroll->horizontal = false;
    scroll->SetVerticalNormalizedPosition(1);
    Render();
    auto magenta = [this](int x, int y) {
        Rgb p = Rgb::Of(buf.At(x, y));
        return p.r > 200 && p.g < 50 && p.b > 200;
    };
    EXPECT_TRUE(magenta(640, 360));
    EXPECT_FALSE(magenta(640, 255));  // 1000 units of content, but only the view's 200 show
    EXPECT_FALSE(magenta(640, 465));
    EXPECT_TRUE(magenta(640, 265));
}

TEST_F(UiRendererTest, ToastIsDrawnOverEverything) {
    Render();
    uint32_t before = buf.At(640, 600);
    Toast::Show("No Ad Available,Check Your Internet.", 2.0f);
    Render();
    EXPECT_GT(CountNot(300, 560, 980, 660, before), 500);
    Toast::Clear();
}

TEST_F(UiRendererTest, ARegisteredPictureIsDrawnAndReplacedByName) {
    GameObject* canvasObj = Canvas::RootCanvases().front()->gameObject;
    GameObject* go = GameObject::Create("icon", canvasObj->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {640, 360};
    rt->sizeDelta = {100, 100};
    auto* image = go->AddComponent<Image>();
    SpritePicture red{2, 2, std::vector<uint32_t>(4, 0xffff0000u)};
    image->sprite = SpriteRegistry::Add("download:Test_0", red);
    Render();
    Rgb p = Rgb::Of(buf.At(640, 360));
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.g, 40);
    // A newer icon under the same name shows at once, without touching the image.
    SpritePicture blue{2, 2, std::vector<uint32_t>(4, 0xff0000ffu)};
    SpriteRegistry::Add("download:Test_0", blue);
    Render();
    p = Rgb::Of(buf.At(640, 360));
    EXPECT_LT(p.r, 40);
    EXPECT_GT(p.b, 200);
    SpriteRegistry::Clear();
}

// The HUD's text size: with a text scale on the canvas its texts are drawn that much larger, the
// panels behind them as they were, and a text near the screen's edge stays on the screen.
TEST_F(UiRendererTest, ATextScaleDrawsTheCanvasTextsLargerAndOnScreen) {
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    };
    auto whiteBox = [this] {
        Box b;
        for (int y = 0; y < 230; ++y)  // the top band: the speed panel, above the throttle's white handle
            for (int x = 0; x < buf.width; ++x) {
                Rgb p = Rgb::Of(buf.At(x, y));
                if (p.r > 200 && p.g > 200 && p.b > 200)
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            }
        return b;
    };
    hud.speed->text = "888";
    Render();
    Box plain = whiteBox();
    ASSERT_GE(plain.x1, 0);
    GameObject::Find("HUD")->AddComponent<TextScale>()->scale = 1.4f;
    Render();
    Box large = whiteBox();
    float ratio = static_cast<float>(large.y1 - large.y0) / static_cast<float>(plain.y1 - plain.y0);
    EXPECT_NEAR(ratio, 1.4f, 0.15f);
    EXPECT_GT(large.x1 - large.x0, plain.x1 - plain.x0);
    EXPECT_LT(large.x1, buf.width - 1) << "kept on the screen";
}

// An objective line, its bar and its words on one object: at the largest text size the bar grows
// with the words but stays on the screen, and a line too long for it is drawn smaller, inside it.
TEST_F(UiRendererTest, AShrinkToFitLineStaysInsideItsGrownBar) {
    GameObject* go = GameObject::Create("Objective", GameObject::Find("HUD")->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {640, 360};
    rt->sizeDelta = {1000, 40};
    go->AddComponent<Image>()->color = {0, 0, 0, 1};
    auto* line = go->AddComponent<Text>();
    line->text = "OBJECTIVE 1/2: Keep up with the getaway car: through the gate by the square";
    line->fontSize = 24;
    line->color = {1, 1, 0, 1};
    line->alignment = TextAnchor::MiddleCenter;
    // Columns holding the line's yellow, and the first and last columns of the bar's black, on
    // the rows around the line's middle.
    struct Extent {
        int x0 = 1 << 20, x1 = -1;
    };
    auto columns = [this](auto pick) {
        Extent e;
        for (int y = 330; y < 390; ++y)
            for (int x = 0; x < buf.width; ++x)
                if (pick(Rgb::Of(buf.At(x, y)))) e = {std::min(e.x0, x), std::max(e.x1, x)};
        return e;
    };
    auto yellow = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b < 80; };
    auto black = [](Rgb p) { return p.r < 10 && p.g < 10 && p.b < 10; };
    line->shrinkToFit = true;
    auto* scale = GameObject::Find("HUD")->AddComponent<TextScale>();
    for (float size : {1.0f, 1.4f}) {
        scale->scale = size;
        Render();
        Extent words = columns(yellow), bar = columns(black);
        ASSERT_GE(words.x1, 0) << size;
        EXPECT_GT(words.x0, bar.x0) << size;
        EXPECT_LT(words.x1, bar.x1) << size;
        EXPECT_GE(bar.x0, 0);
        EXPECT_LE(bar.x1, buf.width - 1);
        if (size > 1.0f) {
            EXPECT_GT(bar.x1 - bar.x0 + 1, 1000) << "the bar grew with the words";
        }
    }
}

// A read-out over a bright sky: white letters alone vanish into it; with an outline each letter
// gets a dark rim around it, and the letters themselves stay white on top.
TEST_F(UiRendererTest, AnOutlinedTextKeepsADarkRimOnABrightBackground) {
    GameObject* go = GameObject::Create("Readout", GameObject::Find("HUD")->transform);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {640, 360};
    rt->sizeDelta = {300, 80};
    go->AddComponent<Image>()->color = {0.85f, 0.9f, 1.0f, 1};
    GameObject* words = GameObject::Create("Words", go->transform);
    auto* wrt = words->AddComponent<RectTransform>();
    wrt->sizeDelta = {300, 80};
    auto* text = words->AddComponent<Text>();
    text->text = "88";
    text->fontSize = 44;
    text->color = Color::white();
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    auto count = [this](auto pick) {
        int n = 0;
        for (int y = 320; y < 400; ++y)
            for (int x = 490; x < 790; ++x) n += pick(Rgb::Of(buf.At(x, y)));
        return n;
    };
    auto dark = [](Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    auto white = [](Rgb p) { return p.r > 245 && p.g > 245 && p.b > 245; };
    Render();
    EXPECT_EQ(count(dark), 0);
    const int letters = count(white);
    EXPECT_GT(letters, 200);
    text->outlineWidth = 2;
    Render();
    EXPECT_GT(count(dark), letters / 3) << "a rim around the letters";
    EXPECT_GT(count(white), letters / 2) << "the letters over their rim";
    // The rim is only near the letters: the backdrop's corners keep their colour.
    EXPECT_FALSE(dark(Rgb::Of(buf.At(495, 325))));
}
