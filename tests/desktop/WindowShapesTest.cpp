// Every menu screen and the cab's controls fit windows of every usual shape: no control is cut off
// at 4:3, 16:10, 16:9, 21:9, upright or 900 x 700, and the menu draws its buttons where they are.
#include <gtest/gtest.h>

#include "app/desktop/DesktopRenderer.h"
#include "app/desktop/GlContext.h"
#include "app/desktop/Snapshot.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "menus/DogSelectionManager.h"
#include "menus/MainMenuManager.h"
#include "progress/PrefsManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {
struct Shape {
    int w, h;
};
// Both fit tests walk this whole table, so a new row adds a window size to each of them.
const Shape kShapes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2560, 1080}, {720, 1280}, {900, 700}};

// The names of the shown controls that reach past the canvas.
std::string CutOff() {
    // Stays empty when everything fits, which is what the callers compare with; otherwise it holds
    // the path of each offending control followed by a space, so a failed check prints the
    // culprits.
    std::string out;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        const Rect screen = canvas->rect();
        for (Selectable* s : canvas->gameObject->GetComponentsInChildren<Selectable>()) {
            auto* rt = s->GetComponent<RectTransform>();
            // Only controls on shown panels count, so a caller picks what is measured by switching
            // panels on and off first.
            if (!rt || !s->gameObject->activeInHierarchy()) continue;
            Rect r = rt->CanvasRect();
            // Inside a scroll view a control may lie out of sight: the view itself must fit.
            if (s->transform->parent() && s->transform->parent()->parent() && s->GetComponentInParent<ScrollRect>())
                continue;
            // Both rects are in canvas units, with half a unit of slack for rounding: with the
            // screen's left edge at 0, a control starting at -0.4 passes and one at -0.6 is
            // reported.
            if (r.xMin() < screen.xMin() - 0.5f || r.yMin() < screen.yMin() - 0.5f || r.xMax() > screen.xMax() + 0.5f ||
                r.yMax() > screen.yMax() + 0.5f)
                out += s->gameObject->path() + " ";
        }
    }
    return out;
}
}  // namespace

TEST(WindowShapes, EveryMenuScreenFits) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    const char* screens[] = {"PrivacyDialog", "DailyRewards", "SettingsPanel", "ExitDialog"};
    DogSelectionManager* room = DogSelectionManager::instance;
    for (Shape s : kShapes) {
        // No frame is stepped between the new size and CutOff, so the layout has to answer for the
        // new size at once.
        Screen::width = s.w, Screen::height = s.h;
        for (const char* panel : screens) {
            // All four are closed before one is opened, so a control that sticks out is blamed on
            // the right panel.
            for (const char* other : screens) MenuScene::Find(std::string("MenuCanvas/") + other)->SetActive(false);
            MenuScene::Find(std::string("MenuCanvas/") + panel)->SetActive(true);
            EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " " << panel;
        }
        // The loop leaves its last panel open; closing it bares the main menu.
        MenuScene::Find("MenuCanvas/ExitDialog")->SetActive(false);
        EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " main menu";
        room->OnMainMenuPlayClicked();
        EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " modes";
        room->OnLevelSelectionBackClicked();
        MenuScene::Find("LevelSelectionCanvas/ModePanel")->SetActive(false);
        MenuScene::Find("LevelSelectionCanvas/LevelPanel0")->SetActive(true);
        EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " levels";
        room->SetLevelValue(1);
        room->ShowDog(1);
        // Switched on by hand so that both are measured whatever state ShowDog left them in.
        MenuScene::Find("DogSelectionCanvas/Try")->SetActive(true);
        MenuScene::Find("DogSelectionCanvas/Prev")->SetActive(true);
        EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " showroom";
        room->BackToMainCanvas();
    }
    // The size is global and would otherwise stay at the table's last row for later tests in the
    // same process. An ASSERT inside the loop would return before this line.
    Screen::width = 1280, Screen::height = 720;
}

TEST(WindowShapes, TheCabsControlsAndTheInLevelScreensFit) {
    MenuScene m;
    // m.Load() is not called here: MenuScene only lends its harness and Find, so the engine setup
    // is installed by hand.
    EngineSetup::Install(m.h.dataDir);
    // Level and mode are stored before the load, so that the scene finds them when it starts.
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetGameMode("Challenge");
    ASSERT_TRUE(SceneManager::LoadNow(SceneLoader::EnsureInBuildList("SampleScene"))) << SceneManager::lastError;
    m.h.Step();
    for (Shape s : kShapes) {
        Screen::width = s.w, Screen::height = s.h;
        EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " driving";
        for (const char* screen : {"PauseMenu", "LevelComplete", "LevelFail", "TimeUp"}) {
            GameObject* go = MenuScene::Find(std::string("Screens/") + screen);
            go->SetActive(true);
            // Shown by hand so that they are measured too. On the other screens' turns this
            // changes nothing, as their parent is inactive and CutOff skips them.
            if (GameObject* buttons = MenuScene::Find("Screens/LevelComplete/Buttons")) buttons->SetActive(true);
            EXPECT_EQ(CutOff(), "") << s.w << "x" << s.h << " " << screen;
            // Closed again so that the next screen, and the next shape's driving check, are
            // measured without it.
            go->SetActive(false);
        }
    }
    Screen::width = 1280, Screen::height = 720;
}

// The main menu drawn at 4:3 and 21:9: Play's green is where Play is, the coin badge sits in the
// top-right corner of both.
TEST(WindowShapes, TheMainMenuDrawsAtFourThreeAndTwentyOneNine) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    // Both dialogs are hidden so that neither covers the pixels read below.
    MenuScene::Find("MenuCanvas/PrivacyDialog")->SetActive(false);
    MenuScene::Find("MenuCanvas/DailyRewards")->SetActive(false);
    m.h.StepSeconds(1.0f);
    ASSERT_NE(GlContext::Shared(), nullptr);
    DesktopRenderer renderer;
    for (Shape s : {Shape{1024, 768}, Shape{2560, 1080}}) {
        // The layout follows Screen and the picture follows Render's arguments; the two must agree
        // for a canvas position to land on its pixel.
        Screen::width = s.w, Screen::height = s.h;
        Snapshot buf;
        renderer.Render(s.w, s.h);
        renderer.Read(buf);
        Canvas* canvas = MenuScene::Find("MenuCanvas")->GetComponent<Canvas>();
        // Takes the centre of a control from canvas units to screen pixels, then flips y, because
        // the screen counts from the bottom and the snapshot's rows from the top: at height 768, y
        // 100 is row 667.
        auto pixelAt = [&](const std::string& path) {
            Vector2 c = MenuScene::Find(path)->GetComponent<RectTransform>()->CanvasRect().center();
            Vector2 p = canvas->CanvasToScreen(c);
            return buf.At(static_cast<int>(p.x), s.h - 1 - static_cast<int>(p.y));
        };
        // Green sits in bits 8 to 15 and red in bits 16 to 23: 0xff32a03c has green 160 and red
        // 50, and passes.
        uint32_t play = pixelAt("MenuCanvas/Buttons/Play");
        EXPECT_GT((play >> 8) & 255, 120u) << s.w << ": green";
        EXPECT_LT((play >> 16) & 255, 90u) << s.w;
        Vector2 badge = canvas->CanvasToScreen(
            MenuScene::Find("MenuCanvas/Coins")->GetComponent<RectTransform>()->CanvasRect().max());
        // The badge keeps 15 canvas units from the top and right edges, which the scale factor
        // turns into pixels: at 0.8 that is 12, so x should be near 1012 in a 1024 window.
        EXPECT_NEAR(badge.x, s.w - 15 * canvas->scaleFactor(), 2.0f) << s.w;
        EXPECT_NEAR(badge.y, s.h - 15 * canvas->scaleFactor(), 2.0f) << s.w;
        if (const char* dir = std::getenv("JX_TEST_PNG_DIR"))
            buf.WritePng(std::string(dir) + "/menu-" + std::to_string(s.w) + ".png");
    }
    Screen::width = 1280, Screen::height = 720;
}

// The menu's quality choice reaches the picture: low draws half as far.
TEST(WindowShapes, LowQualityDrawsLessFar) {
    Harness h;
    RenderSettings::Reset();
    RenderSettings::fog = false;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->farClipPlane = 1000;
    GameObject* far = GameObject::Create("far");
    // The 40-unit box spans z 680 to 720: within the far plane of 1000, beyond half of it.
    far->transform->SetPosition({0, 0, 700});
    far->AddComponent<ShapeRenderer>()->size = {40, 40, 40};
    ASSERT_NE(GlContext::Shared(), nullptr);
    DesktopRenderer renderer;
    int drawn[2];
    for (int quality : {6, 1}) {
        QualitySettings::SetQualityLevel(quality);
        renderer.Render(320, 180);
        // Slot 0 holds the count at quality 6, slot 1 the count at quality 1.
        drawn[quality == 6 ? 0 : 1] = renderer.scene().stats().shapes;
    }
    // The quality level is global too, so it is put back before the checks.
    QualitySettings::SetQualityLevel(6);
    EXPECT_EQ(drawn[0], 1);
    EXPECT_EQ(drawn[1], 0);
}
