// The banner and the MREC cover no control and no read-out of the screen under them, at every
// window shape: on the cab's HUD while driving, on the in-level screens, on the menu's panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/sdk/AdStage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progress/PrefsManager.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {
struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {900, 700}};

Rect OnScreen(const RectTransform* rt) {
    Canvas* canvas = rt->canvas();
    Rect r = rt->CanvasRect();
    Vector2 a = canvas->CanvasToScreen(r.min()), b = canvas->CanvasToScreen(r.max());
    return Rect::MinMax(a.x, a.y, b.x, b.y);
}

// What an ad view at `path` covers: the controls and texts it overlaps, and "window" when it
// reaches past the window; "hidden" when it is not shown at all.
std::string Covered(const std::string& path) {
    GameObject* view = MenuScene::Find(path);
    if (!view || !view->activeInHierarchy()) return "hidden";
    Rect ad = OnScreen(view->GetComponent<RectTransform>());
    std::string out;
    if (ad.xMin() < -0.5f || ad.yMin() < -0.5f || ad.xMax() > Screen::width + 0.5f || ad.yMax() > Screen::height + 0.5f)
        out += "window ";
    auto overlaps = [&](Component* c) {
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) return false;
        Rect both = Rect::Intersect(ad, OnScreen(rt));
        return both.width > 0.5f && both.height > 0.5f;
    };
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (canvas->gameObject->name == "AdLayer") continue;
        for (Selectable* s : canvas->gameObject->GetComponentsInChildren<Selectable>())
            if (overlaps(s)) out += s->gameObject->path() + " ";
        for (Text* t : canvas->gameObject->GetComponentsInChildren<Text>())
            if (!t->text.empty() && t->color.a > 0 && overlaps(t)) out += t->gameObject->path() + " ";
    }
    return out;
}

class AdPlacement : public ::testing::Test {
protected:
    void TearDown() override {
        AdStage::Reset();
        Screen::width = 1280, Screen::height = 720;
    }
    // Both views up over whatever is shown now, at each shape: each is shown and covers nothing.
    void Check(MenuScene& m, const std::string& screen) {
        AdStage::Install();
        AdStage::SetView(AdKind::Banner, &banner, "primary");
        AdStage::SetView(AdKind::MRec, &mrec, "primary");
        for (Shape s : kShapes) {
            Screen::width = s.w, Screen::height = s.h;
            m.h.Step();
            EXPECT_EQ(Covered("AdLayer/Banner"), "") << s.w << "x" << s.h << " " << screen << ": banner";
            EXPECT_EQ(Covered("AdLayer/MRec"), "") << s.w << "x" << s.h << " " << screen << ": MREC";
        }
    }
    AdCreative banner{"b", "ad_banner_trains", "Banner", 1.0};
    AdCreative mrec{"m", "ad_mrec_training", "MREC", 1.0};
};

TEST_F(AdPlacement, TheMenuPanelsKeepTheirButtonsAndTextsClear) {
    MenuScene m;
    ASSERT_TRUE(m.Load()) << m.error;
    const char* panels[] = {"PrivacyDialog", "DailyRewards", "SettingsPanel", "ExitDialog"};
    for (const char* panel : panels) {
        for (const char* other : panels) MenuScene::Find(std::string("MenuCanvas/") + other)->SetActive(false);
        MenuScene::Find(std::string("MenuCanvas/") + panel)->SetActive(true);
        Check(m, panel);
    }
    MenuScene::Find("MenuCanvas/ExitDialog")->SetActive(false);
    Check(m, "main menu");
}

TEST_F(AdPlacement, TheCabAndTheInLevelScreensKeepTheirControlsAndReadOutsClear) {
    MenuScene m;
    PrefsManager::SetCurrentLevel(1);
    PrefsManager::SetGameMode("Challenge");
    ASSERT_TRUE(SceneManager::LoadNow(SceneLoader::EnsureInBuildList("SampleScene"))) << SceneManager::lastError;
    m.h.StepSeconds(4.0f);  // past the intro: the HUD's read-outs and the objective bar
    Check(m, "driving");
    for (const char* screen : {"PauseMenu", "LevelFail", "TimeUp"}) {
        GameObject* go = MenuScene::Find(std::string("Screens/") + screen);
        go->SetActive(true);
        Check(m, screen);
        go->SetActive(false);
    }
}
}  // namespace
