// The small menu components on objects built here: splash progress, loading bars, the UI animator,
// the rating prompt with its review request, and the host bridge.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/firebasecall.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/IHostPlatform.h"
#include "engine/sdk/IReviewService.h"
#include "engine/sdk/LocalHost.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/LoadingProgress.h"
#include "menus/RateUsHandler.h"
#include "menus/ReviewManger.h"
#include "menus/SplashManager.h"
#include "menus/UIAnimator.h"
#include "menus/filled.h"
#include "progress/AppPreferences.h"
#include "progress/PrefListner.h"
#include "progress/PrefsManager.h"
#include "progress/UseOfPrefListner.h"
#include "tests/support/Harness.h"

namespace {
// A null parent puts the object at the scene root. Each object gets a RectTransform, so that the
// tests can hang UI components on it without further setup.
GameObject* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform : nullptr);
    go->AddComponent<RectTransform>();
    return go;
}

// A fill bar: the animator's object with its image as first child.
template <class Fill>
Fill* Bar(Image*& image) {
    // The bar stays inactive until its image child and its component are both in place. Switching
    // it on last means that whatever the component does on being enabled already finds the image.
    GameObject* bar = Make("bar");
    bar->SetActive(false);
    GameObject* fill = Make("fill", bar);
    image = fill->AddComponent<Image>();
    auto* f = bar->AddComponent<Fill>();
    bar->SetActive(true);
    return f;
}
}  // namespace

TEST(Splash, ProgressReadsAsWholePercentHalvesToEven) {
    // 0.125 is exact in binary, so 12.5 is a true tie and goes down to the even 12, where rounding
    // halves up would give 13. The 0.135 case goes the other way, from about 13.5 to 14.
    const std::pair<float, const char*> cases[] = {{0.0f, "Loading 0%"},
                                                   {0.125f, "Loading 12%"},
                                                   {0.135f, "Loading 14%"},
                                                   {0.45f, "Loading 45%"},
                                                   {0.9f, "Loading 90%"}};
    for (auto [progress, text] : cases) EXPECT_EQ(SplashManager::ProgressText(progress), text) << progress;
}

TEST(Splash, LoadsTheMenuAfterThreeSecondsNeverPastNinetyBeforeTheSwitch) {
    Harness h;
    // The order of the three loads matters. Splash and then Menu take their places in the build
    // list, which puts Menu at the index 1 checked at the end, and the third load makes Splash the
    // active scene again.
    ASSERT_TRUE(h.LoadScene(R"({"name": "Splash", "objects": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Splash", "components": [{"type": "SplashManager", "fields": {"m_Text": "#Label:Text"}}]}]})",
                            "Splash"))
        << h.lastError;
    ASSERT_TRUE(h.LoadScene(R"({"name": "Menu", "objects": []})", "Menu")) << h.lastError;
    ASSERT_TRUE(h.LoadScene(R"({"name": "Splash", "objects": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Splash", "components": [{"type": "SplashManager", "fields": {"m_Text": "#Label:Text"}}]}]})",
                            "Splash"));
    // Looked up only after the last load, because the label and manager of the first Splash load
    // are no longer the ones running.
    Text* label = GameObject::Find("Label")->GetComponent<Text>();
    auto* splash = FindObjectOfType<SplashManager>();
    // Just short of the automatic start at three seconds, so the load that follows can only come
    // from the button.
    h.StepSeconds(2.9f);
    EXPECT_FALSE(splash->isLoading());
    splash->LoadButton();  // early: starts now, and a second press changes nothing
    splash->LoadButton();
    std::vector<std::string> seen;
    // Keeps each text once per change. The scene name is tested before the label is read, since
    // the pointer belongs to the Splash scene and must not be used after the switch. The cap of
    // 600 steps turns a load that never finishes into a failed check instead of a hang.
    for (int i = 0; i < 600 && SceneManager::ActiveSceneName() == "Splash"; ++i) {
        if (!label->text.empty() && (seen.empty() || seen.back() != label->text)) seen.push_back(label->text);
        h.Step();
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), SceneManager::BuildList().at(1).name) << "build index 1";
    // Two different texts prove that the label moved, and keep the loop below from passing on an
    // empty list.
    ASSERT_GE(seen.size(), 2u);
    for (const std::string& text : seen) {
        // "Loading " is eight characters long, so the rest is for example "90%", and stoi stops at
        // the percent sign.
        int percent = std::stoi(text.substr(8));
        EXPECT_LE(percent, 90) << text;
    }
    EXPECT_EQ(Log::Count("Pro :"), 1) << "one load";
}

TEST(LoadingWidgets, TimedBarAndFillBars) {
    Harness h(0.1f);
    GameObject* go = Make("loading");
    go->SetActive(false);
    auto* bar = go->AddComponent<LoadingProgress>();
    GameObject* sliderObject = Make("slider");
    bar->slider = sliderObject->AddComponent<Slider>();
    bar->ShowLoadingAmount = Make("label")->AddComponent<Text>();
    go->SetActive(true);
    EXPECT_EQ(bar->ShowLoadingAmount->text, "0%");
    // The bar gains one percent a second. The extra 0.05 s keeps the reading clear of the change
    // from 49 to 50.
    h.StepSeconds(50.05f);
    EXPECT_EQ(bar->ShowLoadingAmount->text, "50%");
    EXPECT_NEAR(bar->slider->value(), 0.5f, 0.01f);
    // The field counts from 0 to 100 while the slider runs from 0 to 1. From 40 there are 60
    // seconds left: the object is still shown after 59.9 s and has switched itself off by 60.2 s.
    bar->loadingProgress = 40.0f;  // the ad flow's jump
    h.StepSeconds(59.9f);
    EXPECT_TRUE(go->activeSelf());
    h.StepSeconds(0.3f);
    EXPECT_FALSE(go->activeSelf());

    Image* image = nullptr;
    filled* stats = Bar<filled>(image);
    // The end point is given in percent, the fill amount as a fraction. The bar gains 0.6 a
    // second, so one second gives 0.6 and 0.75 is reached after 1.25 s.
    stats->SetEndpoint(75);
    h.StepSeconds(1.0f);
    EXPECT_NEAR(image->fillAmount(), 0.6f, 0.01f);
    stats->SetEndpoint(75);  // again while it runs: from empty
    // Read without a step in between, so the call itself must empty the bar rather than the next
    // frame.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    h.StepSeconds(2.0f);
    // A step of 0.1 s adds 0.06, so the tolerance lets the bar overshoot its end by one step but
    // not keep running.
    EXPECT_NEAR(image->fillAmount(), 0.75f, 0.07f);  // stopped after 1.25 s
    stats->gameObject->SetActive(false);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(stats->stratpoint, 0.0f);
}

TEST(UIAnimator, PlaysOnRealTimeReplaysAndStops) {
    Harness h(0.05f);
    GameObject* go = Make("panel");
    go->SetActive(false);
    auto* a = go->AddComponent<UIAnimator>();
    a->ScaleXY = true;  // defaults otherwise: from 0 to 1 in 0.5 s, bouncing
    // Activation puts the panel at its start scale at once, before any frame has run.
    go->SetActive(true);
    Time::timeScale = 0.0f;
    EXPECT_FLOAT_EQ(go->transform->localScale.x, 0.0f);
    h.StepSeconds(0.6f);
    EXPECT_NEAR(go->transform->localScale.x, 1.0f, 1e-4f) << "paused games animate too";

    Time::timeScale = 1.0f;  // the replay timer counts game time
    a->Repeating = true;
    a->delay = 1.0f;
    // Switching the object off and on starts a new run with the changed fields.
    go->SetActive(false);
    go->SetActive(true);
    h.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(go->transform->localScale.x, 0.0f) << "the delay counts real time";
    // 1.7 s in total, past the 1 s delay and the 0.5 s animation.
    h.StepSeconds(0.8f);
    EXPECT_NEAR(go->transform->localScale.x, 1.0f, 1e-4f);
    h.StepSeconds(3.5f);  // 5.2 s: the replay jumped back
    // The replay waits out the delay again, so the scale rests at 0 for a second after the jump,
    // which makes the exact comparison possible.
    EXPECT_FLOAT_EQ(go->transform->localScale.x, 0.0f);
    go->SetActive(false);
    go->SetActive(true);
    // Showing the panel with Repeating set schedules a replay. Hiding it has to cancel that timer,
    // or it would fire on a hidden panel.
    go->SetActive(false);
    EXPECT_FALSE(a->IsInvoking());

    // Both moves: the diagonal uses YEasy.
    GameObject* mover = Make("mover");
    mover->SetActive(false);
    auto* m = mover->AddComponent<UIAnimator>();
    m->MoveInX = m->MoveInY = true;
    m->StartX = 0, m->EndX = 100, m->StartY = 0, m->EndY = 100, m->time = 1.0f;
    m->XEasy = Ease::Linear;
    m->YEasy = Ease::InQuad;
    mover->SetActive(true);
    h.StepSeconds(0.5f);
    // Both axes run from 0 to 100, so equal coordinates mean one shared easing. Halfway, InQuad
    // gives 0.5 * 0.5 * 100 = 25 and Linear would give 50; the bounds of 5 and 40 leave room for
    // frame timing and still tell the two apart.
    Vector2 p = mover->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(p.x, p.y, 1e-3f);
    EXPECT_LT(p.x, 40.0f) << "eased in, not linear";
    EXPECT_GT(p.x, 5.0f);
}

namespace {
// A level-complete screen with the rating prompt already open. The harness is the first member, so
// it is built before any object and torn down after the other members.
struct RatingWorld {
    Harness h;
    firebasecall* events = nullptr;
    GameObject *panel, *review, *levelStars, *hand;
    RateUsHandler* rate = nullptr;
    std::vector<GameObject*> stars;

    RatingWorld() {
        events = GameObject::Create("firebasecall")->AddComponent<firebasecall>();
        events->firebaseInitialized = true;
        levelStars = Make("LevelStars");
        review = Make("Review");
        // The review component starts its request once its object is active, so the object stays
        // off until the prompt switches it on.
        review->SetActive(false);
        review->AddComponent<ReviewManger>();
        panel = Make("RatePanel");
        panel->SetActive(false);
        hand = Make("Hand", panel);
        for (int i = 0; i < 5; ++i) stars.push_back(Make("Star", panel));
        rate = panel->AddComponent<RateUsHandler>();
        for (GameObject* s : stars) rate->AllStars.push_back(s);
        rate->RatePannel = panel;
        rate->Hand = hand;
        rate->ReviewObject = review;
        rate->levelCompleteStars = levelStars;
        // Opening comes last because the handler hides the level stars as it opens and needs its
        // references by then.
        panel->SetActive(true);
    }
    // Counts by activeSelf, which ignores the parent, so the result still holds after the panel
    // has closed.
    int Lit() const {
        int n = 0;
        for (GameObject* s : stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST(RatingPrompt, ThreeStarsCloseFiveAskTheStore) {
    {
        // Each block builds its own world, so log lines and opened addresses from one block do not
        // count in the next.
        RatingWorld w;
        EXPECT_FALSE(w.levelStars->activeSelf()) << "hidden while the prompt shows";
        // The argument is the share of five stars: 0.6 lights three, 0.8 four and 1.0 five. Three
        // stars end with the prompt closed and the answer stored, while four or more go on to the
        // review request.
        w.rate->FillImage(0.6f);
        w.h.Step(3);
        EXPECT_EQ(w.Lit(), 3);
        EXPECT_TRUE(Log::Contains("True RateUs_Stars_3"));
        EXPECT_FALSE(Log::Contains("RateUs_Pannel_Opened"));
        EXPECT_FALSE(w.review->activeSelf());
        EXPECT_FALSE(w.panel->activeSelf());
        EXPECT_TRUE(w.levelStars->activeSelf());
        EXPECT_EQ(PrefsManager::GetRateUs(), 1);
    }
    {
        // No store page configured: the request fails as without the store's services.
        RatingWorld w;
        w.rate->FillImage(1.0f);
        w.h.Step(3);
        EXPECT_EQ(w.Lit(), 5);
        EXPECT_TRUE(w.review->activeSelf());
        EXPECT_TRUE(Log::Contains("True RateUs_Stars_5"));
        EXPECT_TRUE(Log::Contains("True RateUs_Pannel_Opened"));
        EXPECT_TRUE(Log::Contains("True RateUs_Error_PlayStoreNotFound"));
        EXPECT_TRUE(Application::openedURLs.empty());
    }
    {
        RatingWorld w;
        // Set before the rating, because the request goes out when the review object is activated.
        SdkServices::SetReview(std::make_shared<LocalReviewService>("https://store.test/store/apps/details?id=jx"));
        w.rate->FillImage(0.8f);
        w.h.Step(3);
        EXPECT_TRUE(Log::Contains("True RateUs_Stars_4"));
        ASSERT_EQ(Application::openedURLs.size(), 1u);
        EXPECT_EQ(Application::openedURLs[0], "https://store.test/store/apps/details?id=jx");
        EXPECT_FALSE(Log::Contains("RateUs_Error"));
        // A launch the system refuses is reported with its own event.
        Application::urlOpener = [](const std::string&) { return false; };
        // Created active, so this second component sends its request by itself, without another
        // rating. It comes after the check for no errors, since the log keeps growing within the
        // block.
        GameObject* again = Make("Review2");
        again->AddComponent<ReviewManger>();
        w.h.Step(3);
        EXPECT_TRUE(Log::Contains("True RateUs_Error_Lunch_ErrorLaunchingFlow"));
        // The service is held globally and would otherwise outlive this world and reach later
        // tests.
        SdkServices::SetReview(nullptr);
    }
}

// Once answered, the prompt stays closed on every later level-complete screen.
TEST(RatingPrompt, APlayerWhoRatedIsNotAskedAgain) {
    RatingWorld w;
    w.rate->FillImage(0.4f);
    w.panel->SetActive(true);  // the next level's complete screen
    w.h.Step(3);
    // Opening the panel hides the level stars, so the prompt must both close itself and bring them
    // back.
    EXPECT_FALSE(w.panel->activeSelf());
    EXPECT_TRUE(w.levelStars->activeSelf());
}

TEST(HostBridge, FirstRunMarksTheHostFileAndEveryLoadIsReported) {
    Harness h;
    auto host = std::make_shared<LocalHost>(h.dataDir);
    SdkServices::SetHost(host);
    // Preferences and listener keep static state. Without both resets, values from an earlier test
    // could make this look like a later run.
    AppPreferences::Reset();
    Velmora::PrefListner::Reset();
    std::vector<std::string> shown;
    // The callback holds a reference to the local list, so this host must not report scenes after
    // the test has ended.
    host->sceneShown = [&](const std::string& s) { shown.push_back(s); };
    ASSERT_TRUE(h.LoadScene(R"({"name": "Splash", "objects": [
        {"name": "Bridge", "components": [{"type": "UseOfPrefListner"}]}]})",
                            "Splash"));
    // Checked before any step: the mark is written while the scene loads.
    EXPECT_EQ(host->StoredValues().at("isSavedStatistis"), 1);
    EXPECT_FALSE(host->handlerSet()) << "the handler comes a frame later";
    h.Step(2);
    EXPECT_EQ(host->waitTime(), 2400);
    EXPECT_TRUE(host->handlerSet());
    // The wait time itself is included: 2399 is still too early, 2400 is enough.
    EXPECT_FALSE(host->MaySleep(2399));
    EXPECT_TRUE(host->MaySleep(2400));
    ASSERT_TRUE(h.LoadScene(R"({"name": "MenuScene", "objects": []})", "MenuScene"));
    EXPECT_EQ(shown.back(), "MenuScene");
    EXPECT_EQ(host->shownScene(), "MenuScene");
    EXPECT_TRUE(Log::Contains("Host: CurrentLoadedScene MenuScene"));
    std::ifstream in(h.dataDir + "/" + LocalHost::kFileName);
    // With exceptions off, text that cannot be parsed gives a discarded value instead of throwing
    // here. Reading the file shows that the mark reached the disk and not just the host's memory.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(file["isSavedStatistis"], 1);

    // A later run on the same machine leaves the mark as it is.
    std::ofstream(h.dataDir + "/" + LocalHost::kFileName) << R"({"isSavedStatistis": 1, "other": 5})";
    // The temporary stream above closes at the end of its statement, so the new host finds the
    // complete file.
    auto later = std::make_shared<LocalHost>(h.dataDir);
    SdkServices::SetHost(later);
    AppPreferences::Reset();
    Velmora::PrefListner::Reset();
    Velmora::PrefListner::StartListening();
    // The unrelated value survives, so starting the bridge does not replace what the file already
    // held.
    EXPECT_EQ(later->StoredValues().at("other"), 5);
    EXPECT_EQ(AppPreferences::GetInt("isSavedStatistis", 0), 1);

    // A broken host file is reported and the bridge starts afresh.
    std::ofstream(h.dataDir + "/" + LocalHost::kFileName) << "{broken";
    auto broken = std::make_shared<LocalHost>(h.dataDir);
    EXPECT_TRUE(broken->StoredValues().empty());
    EXPECT_TRUE(Log::Contains("is not a JSON object"));
    // Host, preferences and listener are global, so all three are cleared for the tests that
    // follow.
    SdkServices::SetHost(nullptr);
    AppPreferences::Reset();
    Velmora::PrefListner::Reset();
}
