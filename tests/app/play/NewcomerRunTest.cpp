// A newcomer's first minutes, played through the whole run path from the splash as a player with
// only a keyboard would: Tab to the button wanted, Enter; Esc for the pause screen. Real time is
// the run's (frames x frame time), so the figures are the same on every machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdStage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UINavigation.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/screens/UIManagerObject.h"
#include "tests/support/Harness.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Newcomer {
public:
    explicit Newcomer(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--frames", "20000", "--data-dir", h.dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        ok = RunPlan::FromArguments(args, plan, error);
        EXPECT_TRUE(ok) << error;
        run = std::make_unique<GameRun>(plan);
        ok = ok && run->Start();
    }
    ~Newcomer() { run->Finish(); }

    void Frame() {
        run->AwaitNetwork();
        run->Step(kDt);
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) Frame();
    }
    void Key(KeyCode key) {
        run->input().Key(key, true);
        Frame();
        run->input().Key(key, false);
        Frame();
    }
    // Steps until `done`, for at most `seconds` of the run's real time.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static Selectable* Offered(const std::string& name) {
        for (Selectable* s : UINavigation::Reachable())
            if (s->gameObject->name == name) return s;
        return nullptr;
    }
    // Waits for a button of that name to be on offer, Tabs to it and presses Enter.
    bool Choose(const std::string& name) {
        if (!Until([&] { return !AdStage::Blocking() && Offered(name); }, 20.0f)) {
            for (Selectable* s : UINavigation::Reachable()) ADD_FAILURE() << "offered: " << s->gameObject->path();
            return false;
        }
        Selectable* wanted = Offered(name);
        for (int tabs = 0; tabs < 60 && UINavigation::selected() != wanted; ++tabs) Key(KeyCode::Tab);
        if (UINavigation::selected() != wanted) {
            for (Selectable* s : UINavigation::Reachable()) ADD_FAILURE() << "offered: " << s->gameObject->path();
            return false;
        }
        Key(KeyCode::Return);
        return true;
    }
    static int Interstitials() {
        int n = 0;
        for (const AdShown& a : AdStage::History()) n += a.kind == AdKind::Interstitial;
        return n;
    }
    // A pointer press and release at the middle of an object's rect, through the UI's hit test as
    // the window's mouse would: anything drawn over it takes the press instead.
    void ClickAt(GameObject* go) {
        auto* rt = go->GetComponent<RectTransform>();
        Canvas* canvas = rt->canvas();
        Vector2 at = canvas->CanvasToScreen(rt->CanvasRect().center());
        run->input().PointerDown(0, at);
        Frame();
        run->input().PointerUp(0, at);
        Frame();
    }

    Harness h;
    RunPlan plan;
    std::unique_ptr<GameRun> run;
    bool ok = false;
};

bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// From a fresh data folder to driving level 1 with keys only: the privacy dialog first, the daily
// reward claimed and its panel closed, PLAY, CHALLENGE, level 1, the train's PLAY; inside half a minute and with no
// interstitial on the way (the shipped pacing allows none in the first minute).
TEST(NewcomerRun, KeysOnlyFromAFreshStartToTheFirstDriveInHalfAMinuteWithNoInterstitial) {
    Newcomer n({});
    ASSERT_TRUE(n.ok);
    for (const char* button : {"Accept", "Claim", "Close", "Play", "Challenge", "Level1", "Play"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(n.Choose(button)) << "at real " << Time::unscaledTime << " s";
    }
    ASSERT_TRUE(
        n.Until([] { return SceneManager::ActiveSceneName() == "SampleScene" && GameHandler::Instance; }, 30.0f));
    EXPECT_LT(Time::unscaledTime, 30.0f);
    EXPECT_EQ(Newcomer::Interstitials(), 0);
}

// With pacing off, the pause screen's interstitial comes over the pause menu; once it has gone
// (Esc closes it) the menu under it takes clicks again: RESUME drives on.
TEST(NewcomerRun, ThePauseMenuAnswersAfterItsInterstitial) {
    Newcomer n({"--level", "1", "--set", "remote.ADTimer=0", "--set", "ads.interstitial_seconds=600"});
    ASSERT_TRUE(n.ok);
    UIManagerObject* ui = nullptr;
    ASSERT_TRUE(n.Until([&] { return (ui = UIManagerObject::instance) && Up(ui->ObjectivePanel); }, 20.0f));
    n.Key(KeyCode::Return);  // the mission statement
    n.Frames(1.0f);
    n.Key(KeyCode::Escape);
    ASSERT_TRUE(Up(ui->pauseMenu));
    ASSERT_TRUE(n.Until([] { return AdStage::FullScreenShowing(); }, 5.0f));
    EXPECT_EQ(AdStage::Current()->kind, AdKind::Interstitial);
    n.Frames(AdStage::closeButtonAfter + 0.2f);
    n.Key(KeyCode::Escape);
    ASSERT_FALSE(AdStage::FullScreenShowing());
    EXPECT_TRUE(Up(ui->pauseMenu)) << "Esc closed the ad, not the pause menu";
    n.Frames(0.5f);
    GameObject* resume = ui->pauseMenu->transform->Find("Resume")->gameObject;
    n.ClickAt(resume);
    EXPECT_FALSE(Up(ui->pauseMenu));
    n.Frames(0.5f);
    EXPECT_EQ(Time::timeScale, 1.0f);
}
}  // namespace
