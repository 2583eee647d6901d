/*
 * Checks what a finished video is worth and how the panels, the store and the consent prompt
 * behave around it. Most reward tests set the placement code in Data::AdType and call
 * Data::RewardedAdWatched directly, which skips the ad; the store button test takes the whole way
 * through the manager and the simulated video. The widget tests switch a panel on and off, since
 * that is what triggers its component. Components with options are added to an inactive object, so
 * that their fields are set before activation runs them.
 */
#include <gtest/gtest.h>

#include "ads/Adscaller_Lumo.h"
#include "ads/RectBannerManager.h"
#include "ads/UmpManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/IConsentService.h"
#include "engine/sdk/LocalConsentService.h"
#include "engine/ui/Text.h"
#include "menus/StoreScript.h"
#include "tests/ads/AdsWorld.h"

namespace {
using Rewards = AdsWorld;

// Code 8 has a placement name and still grants and reports nothing, so a name alone does not mean
// that a reward exists. Codes without a placement give an empty string.
TEST_F(Rewards, EachPlacementCodeNamesItsPlacementAndOnlyKnownOnesReport) {
    const std::pair<int, const char*> names[] = {{2, "Coins_MainMenu"},
                                                 {3, "Coins_LevelSelection"},
                                                 {4, "1000_Coins"},
                                                 {5, "Complete_2x_Reward"},
                                                 {6, "Coins_Store"},
                                                 {7, "Try_Train"},
                                                 {8, "SkipLevel"},
                                                 {9, "Coins_TrainSelection"},
                                                 {10, "Coins_PauseButton"},
                                                 {11, "UnlockCoinsMode"},
                                                 {12, "Unlock_Train"},
                                                 {1, ""},
                                                 {13, ""}};
    for (auto [code, name] : names) EXPECT_EQ(Data::RewardedPlacement(code), name) << code;
    // 0 and 8 grant and report nothing.
    for (int code : {0, 8}) {
        Data::AdType = code;
        Data::RewardedAdWatched();
    }
    EXPECT_TRUE(events->Records().size() <= 1u || EventNames().back().rfind("Rewarded_", 0) != 0);
    EXPECT_TRUE(revenue->Records().empty());
    EXPECT_TRUE(Data::granted.empty());
}

// The doubling needs the level-complete screen's counter. Without it the 10 coins stay 10, but the
// video was watched, so the event and the revenue record are still sent.
TEST_F(Rewards, ARewardWhoseScreenIsGoneIsStillReported) {
    PrefsManager::SetCoinsValue(10);
    Data::AdType = 5;  // no level-complete counter here
    Data::RewardedAdWatched();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 10);
    EXPECT_EQ(Count("Rewarded_Complete_2x_Reward"), 1);
    ASSERT_EQ(revenue->Records().size(), 1u);
    EXPECT_EQ(std::get<std::string>(revenue->Records()[0].params[0].value), R"({"Rewarded":{"2x":"LevelComplete"}})");
}

// RewardedAdWatched does not filter repeats: two calls pay 2 x 1000 coins and raise the event
// twice. Paying once per video is therefore up to whoever calls it.
TEST_F(Rewards, TheThousandCoinsRaiseTheEventAndTwoDeliveriesPayTwice) {
    PrefsManager::SetCoinsValue(0);
    int raised = 0;
    auto id = Data::OnRewardedUser.AddListener([&] { ++raised; });
    Data::AdType = 4;
    Data::RewardedAdWatched();
    Data::RewardedAdWatched();
    // The event is static and the listener refers to a local counter, so it has to be removed
    // before the test returns.
    Data::OnRewardedUser.RemoveListener(id);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 2000);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(std::get<std::string>(revenue->Records()[0].params[0].value), R"({"Rewarded":"1000Coins"})");
}

class Store : public AdsWorld {
protected:
    // The texts are filled when the object becomes active, so the lists and labels have to be in
    // place by then. Offers are numbered from 1 and the lists from 0: offer 1 takes 2 videos for
    // 300 coins, offer 2 takes 3 for 1200.
    StoreScript* MakeStore() {
        GameObject* go = GameObject::Create("Store");
        go->SetActive(false);
        auto* s = go->AddComponent<StoreScript>();
        s->numberOfvideo = {2, 3};
        s->reward = {300, 1200};
        for (int i = 0; i < 2; ++i) {
            s->watchvideoCount.push_back(GameObject::Create("p", go->transform)->AddComponent<Text>());
            s->rewardText.push_back(GameObject::Create("r", go->transform)->AddComponent<Text>());
        }
        s->money = GameObject::Create("m", go->transform)->AddComponent<Text>();
        go->SetActive(true);
        return s;
    }
    // Delivers the reward of a store video without showing one. The offer number has to be set
    // first, because code 6 only says that the video came from the store.
    void Watch(StoreScript* s, int offer) {
        s->CurrentVideoNo = offer;
        Data::AdType = 6;
        Data::RewardedAdWatched();
    }
};

// Offer 2 counts 1, 2, 3, pays 1200 at the third video and starts again at 0. The single video for
// offer 1 stays at 1 of 2 and adds no coins.
TEST_F(Store, AnOfferPaysOnceWhenItsCountIsFullAndCountsAgain) {
    PrefsManager::SetCoinsValue(0);
    StoreScript* s = MakeStore();
    EXPECT_EQ(s->watchvideoCount[1]->text, "0 / 3");
    EXPECT_EQ(s->rewardText[1]->text, "1200");
    Watch(s, 1);  // the other offer counts on its own
    for (int i = 0; i < 3; ++i) Watch(s, 2);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1200);
    EXPECT_EQ(s->watchvideoCount[1]->text, "0 / 3");
    EXPECT_EQ(s->watchvideoCount[0]->text, "1 / 2");
    EXPECT_EQ(s->money->text, "1200");
    // A count already past the requirement never pays.
    PlayerPrefs::SetInt("GetWatchVideo1", 5);
    Watch(s, 1);
    // The stored 5 became 6 instead of being reset: the payment and the reset happen when the
    // count equals the requirement of 2, not when it exceeds it.
    EXPECT_EQ(StoreScript::WatchedCount(1), 6);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1200);
    // An offer the screen does not have counts nothing.
    Watch(s, 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("GetWatchVideo3"));
}

// The first store is destroyed and the preferences are closed and opened again, so the 1 shown by
// the second store can only have come from the saved file.
TEST_F(Store, CountsSurviveARestart) {
    PlayerPrefs::Open(h.dataDir);
    StoreScript* s = MakeStore();
    Watch(s, 1);
    PlayerPrefs::Close();
    Destroy(s->gameObject);
    h.Step();
    PlayerPrefs::Open(h.dataDir);
    StoreScript* again = MakeStore();
    EXPECT_EQ(again->watchvideoCount[0]->text, "1 / 2");
    PlayerPrefs::Close();
}

// The button leaves the offer number and code 6 behind for the reward that arrives later. 10.1 s
// is just past the 10 s video, and the count moves without the ad being closed.
TEST_F(Store, TheOfferButtonAsksForAStoreVideo) {
    AdsManager* m = MakeManager();
    StoreScript* s = MakeStore();
    s->ShowRewardedAd(2);
    EXPECT_EQ(StoreScript::storeVideoButtonNumber, 2);
    EXPECT_EQ(Data::AdType, 6);
    ASSERT_TRUE(AdStage::Rewarded());
    h.StepSeconds(10.1f);
    EXPECT_EQ(s->watchvideoCount[1]->text, "1 / 3");
    (void)m;
}

using Widgets = AdsWorld;

// A normal panel shows the MREC while it is active and hides it when it goes. A reversed one hides
// it while active and brings it back afterwards, so the expected flag is !reverse with the panel
// open and reverse with it closed.
TEST_F(Widgets, TheMrecFollowsThePanelOrItsReverse) {
    MakeManager();
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        AdsManager::Insatance->HideMRecAdBanner();
        GameObject* panel = GameObject::Create("Panel");
        panel->SetActive(false);
        panel->AddComponent<RectBannerManager>()->isReverse = reverse;
        // The reversed panel needs an MREC on screen first, or its hiding could not be told from
        // nothing happening.
        if (reverse) AdsManager::Insatance->ShowMRecAdBanner();
        panel->SetActive(true);
        h.StepSeconds(0.2f);
        EXPECT_EQ(AdsManager::isRectBannerAdPresent, !reverse);
        panel->SetActive(false);
        EXPECT_EQ(AdsManager::isRectBannerAdPresent, reverse);
        EXPECT_EQ(AdStage::View(AdKind::MRec) != nullptr, reverse);
        Destroy(panel);
        h.Step();
    }
}

// The request is made when the panel is activated and is lost if there is no manager at that
// moment. Later the clock stands at 61 against an interval of 60, so the first activation passes
// and restarts it, and the second one is refused.
TEST_F(Widgets, AnInterstitialCallerNeedsTheManagerAndIsPaced) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    panel->AddComponent<Adscaller_Lumo>();
    panel->SetActive(true);  // before any AdsManager: nothing, and no retry later
    panel->SetActive(false);
    AdsManager* m = MakeManager();
    EXPECT_FALSE(AdStage::FullScreenShowing());
    firebasecall::adTimer = 60;
    m->TimeDuration = 61;
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    h.StepSeconds(0.1f);
    EXPECT_EQ(Count("Max_Interstitial_Show"), 1);
    EXPECT_LT(m->TimeDuration, 1.0f);
}

// The pause screen's loading-panel interstitial comes 1.2 s after the screen opened, also when the
// player has left the screen by then; the loading panel goes as the ad comes, also over a game
// frozen at time scale 0, where its bar stands still.
TEST_F(Widgets, APanelInterstitialComesAfterItsWaitAndTakesItsLoadingPanel) {
    // Both passes look 0.5 + 1.0 = 1.5 s after the opening, past the 1.2 s wait. In the second
    // pass the time scale stays 0 throughout, so the wait has to run on unscaled time; in the
    // first the panel is already inactive, so the wait must not depend on it.
    AdsManager* m = MakeManager();
    GameObject* panel = GameObject::Create("Pause");
    panel->SetActive(false);
    panel->AddComponent<Adscaller_Lumo>()->isLoading = true;
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave);
        m->TimeDuration = 0;  // no remote interval: every request passes
        panel->SetActive(true);
        ASSERT_TRUE(m->Loading->activeSelf());
        Time::timeScale = 0.0f;
        h.StepSeconds(0.5f);
        if (leave) {
            panel->SetActive(false);
            Time::timeScale = 1.0f;
        }
        h.StepSeconds(1.0f);
        EXPECT_TRUE(AdStage::FullScreenShowing());
        EXPECT_FALSE(m->Loading->activeSelf()) << "no loading panel left under the ad";
        h.StepSeconds(3.5f);
        AdStage::Close();
        h.Step();
        EXPECT_FALSE(m->Loading->activeSelf());
        Time::timeScale = 1.0f;
        panel->SetActive(false);
        h.StepSeconds(1.0f);  // the next interstitial loads
    }
}

// Consent with a scripted service: what it answers decides what the prompt does.
class ScriptedConsent : public IConsentService {
public:
    int status = Required;
    bool formAvailable = true;
    int loads = 0, shows = 0;
    std::function<void()> onShow;
    void RequestConsentInfoUpdate(const ConsentRequestParameters& p,
                                  std::function<void(const std::string&)> done) override {
        request = p;
        done("");
    }
    bool IsConsentFormAvailable() const override { return formAvailable; }
    int ConsentStatus() const override { return status; }
    void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, const std::string&)> done) override {
        ++loads;
        struct Form : IConsentForm {
            // A plain pointer back to the service, which has to outlive the form; the test and
            // SdkServices both hold the service while the form is in use.
            ScriptedConsent* owner;
            void Show(std::function<void(const std::string&)> dismissed) override {
                ++owner->shows;
                // Runs before the dismissal is reported, so a status changed here is what the
                // prompt finds when it decides whether to go on.
                if (owner->onShow) owner->onShow();
                dismissed("");
            }
        };
        auto f = std::make_shared<Form>();
        f->owner = this;
        done(f, "");
    }
    ConsentRequestParameters request;
};

// The prompt loads a form and then shows it only if consent is still required, and a dismissal
// starts the next load. In the last case the second showing sets the status to obtained, so the
// third form is loaded but not shown: 3 loads, 2 shows.
TEST_F(Widgets, TheConsentPromptShowsOnlyWhileConsentIsRequired) {
    struct Case {
        bool available;
        int status;
        int loads, shows;
    };
    // No form: nothing; obtained: loaded, not shown; required twice, then obtained: shown twice.
    for (Case c : {Case{false, IConsentService::Required, 0, 0}, Case{true, IConsentService::Obtained, 1, 0},
                   Case{true, IConsentService::Required, 3, 2}}) {
        auto consent = std::make_shared<ScriptedConsent>();
        consent->formAvailable = c.available;
        consent->status = c.status;
        // Captured by reference, because a copied shared_ptr stored in onShow would make the
        // service keep itself alive.
        consent->onShow = [&] {
            if (consent->shows == 2) consent->status = IConsentService::Obtained;
        };
        SdkServices::SetConsent(consent);
        GameObject::Create("Ump")->AddComponent<UmpManager>();
        EXPECT_EQ(consent->loads, c.loads);
        EXPECT_EQ(consent->shows, c.shows);
        EXPECT_EQ(consent->request.debugGeography, 1);
        ASSERT_EQ(consent->request.testDeviceHashedIds.size(), 2u);
        EXPECT_EQ(consent->request.testDeviceHashedIds[0], "");
        EXPECT_FALSE(consent->request.tagForUnderAgeOfConsent);
    }
}

// The refusal given here counts as an answer: the status becomes obtained and the form does not
// return. The second service keeps its default region, where consent is not required and no form
// appears.
TEST_F(Widgets, TheLocalConsentFormAsksInTheRegionThatNeedsItUntilAnswered) {
    auto consent = std::make_shared<LocalConsentService>();
    consent->region = "eea";
    SdkServices::SetConsent(consent);
    GameObject::Create("Ump")->AddComponent<UmpManager>();
    h.Step(3);
    ASSERT_TRUE(AdStage::ConsentShowing());
    // While the form is open the stage reports itself as blocking, as the player has to answer
    // first.
    EXPECT_TRUE(AdStage::Blocking());
    LocalConsentService::Answer(false);
    h.Step(3);
    EXPECT_FALSE(AdStage::ConsentShowing()) << "answered: obtained, so not shown again";
    EXPECT_EQ(consent->ConsentStatus(), IConsentService::Obtained);
    auto elsewhere = std::make_shared<LocalConsentService>();
    SdkServices::SetConsent(elsewhere);
    GameObject::Create("Ump2")->AddComponent<UmpManager>();
    h.Step(3);
    EXPECT_FALSE(AdStage::ConsentShowing());
    EXPECT_EQ(elsewhere->ConsentStatus(), IConsentService::NotRequired);
}
}  // namespace
