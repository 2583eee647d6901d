/*
 * Drives the ads manager through simulated time against local ad networks and checks what the
 * player sees and what the analytics record. A test builds the manager, whose first loads are
 * answered before it is returned, then makes requests, moves the clock and reads the ad stage, the
 * coins, the toasts and the recorded events. The catalogue has to be set before the manager is
 * built if the first loads are to reflect it. Many time steps lie just short of or just past a
 * delay, so changing the fixture's durations means changing these steps too.
 */
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {
using AdsManagerTest = AdsWorld;

// std::get throws when the value holds another type, so a parameter sent as a number fails the
// test instead of being compared as text.
std::string Text(const AnalyticsValue& v) { return std::get<std::string>(v); }

// TimeDuration is the pacing clock and adTimer the interval it is held against. A request made too
// early leaves the clock alone, while one that passes sets it back to 0 whether or not an ad comes
// of it.
TEST_F(AdsManagerTest, PacingFollowsTheRemoteInterval) {
    AdsManager* m = MakeManager();
    // No remote value yet (0): both of two requests in one frame pass. The first shows the loaded
    // interstitial at once; the second found none ready, waits 5 s and shows the next one.
    m->ShowInt(false, false, false);
    m->ShowInt(false, false, false);
    EXPECT_EQ(Count("Max_Interstitial_Show"), 1);
    // The fixture sets closeButtonAfter to 3 s, so 3.5 s is enough before closing an ad by hand.
    h.StepSeconds(3.5f);
    AdStage::Close();
    // 3.5 + 1.6 = 5.1 s since the second request, just past its 5 s wait.
    h.StepSeconds(1.6f);
    EXPECT_EQ(Count("Max_Interstitial_Show"), 2);
    h.StepSeconds(3.5f);
    AdStage::Close();
    ASSERT_FALSE(AdStage::FullScreenShowing());

    // 60 s: 30 s after the last attempt nothing happens and the clock runs on.
    firebasecall::adTimer = 60;
    m->TimeDuration = 0;
    h.StepSeconds(30.0f);
    m->ShowInt(true, false, false);
    // A refused request must not raise the panel, although its first argument asks for it.
    EXPECT_FALSE(m->Loading->activeSelf());
    // Still 30, since an attempt that passed would have put the clock back to 0.
    EXPECT_NEAR(m->TimeDuration, 30.0f, 0.05f);
    // A paused game holds the clock.
    Time::timeScale = 0.0f;
    h.StepSeconds(40.0f);
    EXPECT_NEAR(m->TimeDuration, 30.0f, 0.05f);
    Time::timeScale = 1.0f;
    // 30 + 30 brings the clock to the 60 s interval, so the request further down is allowed.
    h.StepSeconds(30.0f);
    // An attempt that finds no ad still restarts the interval.
    Fill({});
    h.StepSeconds(1.0f);  // the interstitial is loaded again by now; show it to leave none
    m->ShowInterstitial();
    AdStage::Close();
    h.StepSeconds(3.5f);
    AdStage::Close();
    h.StepSeconds(1.0f);
    ASSERT_FALSE(primary->IsReady(AdKind::Interstitial, "inter"));
    m->ShowInt(false, false, false);
    EXPECT_FLOAT_EQ(m->TimeDuration, 0.0f);
    // The request keeps looking for 5 s before it reports the failure, so the event cannot be
    // expected earlier.
    h.StepSeconds(5.5f);
    EXPECT_EQ(Count("No_Interstitial_Avaliable_Internet"), 1);
    EXPECT_FALSE(AdStage::FullScreenShowing());
}

// The wait depends on whether an interstitial is ready at the moment of the request. 40 x 1.2 and
// 20 x 2.4 both give 48: the bar's value halves as the wait doubles, so the two have to be changed
// together.
TEST_F(AdsManagerTest, TheLoadingPanelWaitsLongerWithoutAnAd) {
    struct Case {
        bool ready;
        float bar, wait;
    };
    for (Case c : {Case{true, 40.0f, 1.2f}, Case{false, 20.0f, 2.4f}}) {
        SCOPED_TRACE(c.ready);
        // Comes before the manager is built, because its first loads decide whether an
        // interstitial is ready.
        Fill(c.ready ? kAllKinds : std::vector<AdKind>{});
        AdsManager* m = MakeManager();
        m->ShowInt(true, false, false);
        ASSERT_TRUE(m->Loading->activeSelf());
        EXPECT_FLOAT_EQ(m->progress->loadingProgress, c.bar);
        // The recorder is not cleared between the two passes, so the failure is measured as a
        // difference and not as a total.
        int failedBefore = Count("No_Interstitial_Avaliable_Internet");
        // Looks 0.05 s before and 0.05 s after the end of the wait: at 1.15 and 1.25 s with an ad,
        // at 2.35 and 2.45 s without one.
        h.StepSeconds(c.wait - 0.05f);
        EXPECT_FALSE(AdStage::FullScreenShowing());
        EXPECT_EQ(Count("No_Interstitial_Avaliable_Internet"), failedBefore);
        h.StepSeconds(0.1f);
        if (c.ready)
            EXPECT_TRUE(AdStage::FullScreenShowing());
        else
            EXPECT_EQ(Count("No_Interstitial_Avaliable_Internet"), failedBefore + 1);
        // The next pass builds its own manager, so this one has to go first; the frame lets the
        // destruction take effect before the stage is cleared.
        Destroy(m->gameObject);
        h.Step();
        AdStage::Reset();
    }
}

// The payment hangs on the countdown and not on the close. Code 2 is worth 500 coins, so 100
// becomes 600 when the video ends, and a video closed halfway leaves the balance as it was.
TEST_F(AdsManagerTest, ARewardedVideoPaysOnceAndOnlyWhenWatchedToTheEnd) {
    AdsManager* m = MakeManager();
    PrefsManager::SetCoinsValue(100);
    Data::AdType = 2;
    // Two taps within 250 ms: one request.
    m->ShowRewardedAd();
    h.StepSeconds(0.1f);
    m->ShowRewardedAd();
    EXPECT_EQ(Count("Max_Rewarded_Show"), 1);
    // The second tap is dropped silently; it must not be answered with the toast for a missing ad.
    EXPECT_TRUE(Toast::History().empty());
    // 0.1 + 0.2 = 0.3 s after the first tap, past the 250 ms, so the gate is open again although
    // the video is still running.
    h.StepSeconds(0.2f);
    EXPECT_TRUE(m->isShowAd);
    ASSERT_TRUE(AdStage::Rewarded());
    // 9.3 s into a video of 10 s; the next second takes it to 10.3 s and past the end.
    h.StepSeconds(9.0f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 100) << "nothing before the countdown ends";
    h.StepSeconds(1.0f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600);
    AdStage::Close();
    h.StepSeconds(1.0f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600) << "closing pays nothing more";
    EXPECT_EQ(Count("Rewarded_Coins_MainMenu"), 1);
    auto gameData = revenue->Records();
    ASSERT_FALSE(gameData.empty());
    EXPECT_EQ(gameData.back().name, "GameData");
    EXPECT_EQ(Text(gameData.back().params[0].value), R"({"Rewarded":{"Coins":"MainMenu"}})");
    EXPECT_EQ(Data::granted, std::vector<int>{2});

    // Closed early: nothing.
    ASSERT_TRUE(primary->IsReady(AdKind::Rewarded, "rewarded"));
    m->ShowRewardedAd();
    h.StepSeconds(5.0f);
    AdStage::Close();
    // 5 + 10 = 15 s since the start: a countdown that ran on behind the closed ad would have paid
    // by now.
    h.StepSeconds(10.0f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 600);
    EXPECT_EQ(Count("Rewarded_Coins_MainMenu"), 1);
}

// The reward is owed from the moment the interstitial is shown, and RewardedGiven holds that debt
// until the close pays and clears it.
TEST_F(AdsManagerTest, AnInterstitialStandingInForAVideoPaysWhenItCloses) {
    Fill({AdKind::Interstitial});  // no rewarded video anywhere
    AdsManager* m = MakeManager();
    PrefsManager::SetCoinsValue(0);
    Data::AdType = 10;
    m->ShowRewardedAd();
    ASSERT_TRUE(AdStage::FullScreenShowing());
    EXPECT_EQ(AdStage::Current()->kind, AdKind::Interstitial);
    EXPECT_TRUE(m->RewardedGiven);
    EXPECT_EQ(Count("Rewarded_Max_Interstitial_Show"), 1);
    h.StepSeconds(3.5f);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0) << "not when it opens";
    AdStage::Close();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 500);
    EXPECT_FALSE(m->RewardedGiven);

    // One that could not be shown owes nothing, also not when the next ordinary one closes.
    h.StepSeconds(1.0f);
    ASSERT_TRUE(primary->IsReady(AdKind::Interstitial, "inter"));
    // Another ad takes the stage, so the manager has an interstitial ready and still cannot show
    // it.
    FullScreenAd other;
    other.network = "test";
    AdStage::Show(other);
    h.StepSeconds(0.5f);
    m->ShowRewardedAd();
    EXPECT_FALSE(m->RewardedGiven);
    h.StepSeconds(3.5f);
    AdStage::Close();
    h.StepSeconds(1.0f);
    // An ordinary interstitial: a RewardedGiven left over from the failed request would turn its
    // close into 500 more coins.
    m->ShowInterstitial();
    ASSERT_TRUE(AdStage::FullScreenShowing());
    h.StepSeconds(3.5f);
    AdStage::Close();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 500);
}

// The gate closes on the request even when no ad is found, and time alone reopens it: shut right
// after the call, open 0.3 s later. Without that, one failure would block later requests for a
// rewarded ad.
TEST_F(AdsManagerTest, NoAdAnywhereShowsTheToastAndReopensTheGate) {
    Fill({});
    AdsManager* m = MakeManager();
    Data::AdType = 3;
    m->ShowRewardedAd();
    EXPECT_FALSE(AdStage::FullScreenShowing());
    ASSERT_EQ(Toast::History().size(), 1u);
    EXPECT_EQ(Toast::History()[0], "No Ad Available,Check Your Internet.");
    EXPECT_EQ(Count("No_Rewarded_Avaliable_Internet"), 1);
    auto ads = progression->Records();
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(Text(ads.back().params[0].value), "FailedShow");
    EXPECT_EQ(Text(ads.back().params[3].value), "Rewarded_Failed");
    EXPECT_FALSE(m->isShowAd);
    h.StepSeconds(0.3f);
    EXPECT_TRUE(m->isShowAd);
    EXPECT_TRUE(Data::granted.empty());
}

// A resume brings the app-open ad unless the "back from an ad" flag is set, and a set flag is used
// up by that one resume. Of the three resumes, the first spends the flag's starting value, the
// second the one set by the video, and the third finds it clear.
TEST_F(AdsManagerTest, TheFirstResumeAndOneAfterAVideoShowNoAppOpenAd) {
    AdsManager* m = MakeManager();
    m->ShowBanner();
    m->ShowMRecAdBanner();
    h.StepSeconds(0.6f);
    ASSERT_TRUE(AdStage::View(AdKind::Banner));
    auto resume = [&] {
        Application::SetPaused(true);
        Application::SetPaused(false);
    };
    resume();  // the flag starts set
    EXPECT_FALSE(AdStage::FullScreenShowing());
    Data::AdType = 2;
    m->ShowRewardedAd();
    h.StepSeconds(10.5f);
    AdStage::Close();
    resume();  // back from the video
    EXPECT_FALSE(AdStage::FullScreenShowing());
    resume();  // from the home screen: the app-open ad, over the hidden banner and MREC
    ASSERT_TRUE(AdStage::FullScreenShowing());
    EXPECT_EQ(AdStage::Current()->kind, AdKind::AppOpen);
    EXPECT_FALSE(AdStage::View(AdKind::Banner));
    EXPECT_FALSE(AdStage::View(AdKind::MRec));
    // The flag stays set while the view is hidden under the app-open ad, and the banner is back
    // once that ad closes.
    EXPECT_TRUE(AdsManager::isBannerAdPresent);
    h.StepSeconds(3.5f);
    AdStage::Close();
    EXPECT_TRUE(AdStage::View(AdKind::Banner));
    EXPECT_TRUE(AdStage::View(AdKind::MRec));
}

// In the window an ad never takes the focus away, so its close is the return from it: the next time
// the player leaves the window and comes back, the app-open ad greets them. That return was once
// spent on clearing the "back from an ad" flag.
TEST_F(AdsManagerTest, InTheWindowTheFirstReturnAfterAnAdShowsTheAppOpenAd) {
    AdStage::inWindow = true;
    AdsManager* m = MakeManager();
    auto leaveAndReturn = [&] {
        Application::SetPaused(true);
        Application::SetPaused(false);
    };
    m->ShowInterstitial();
    ASSERT_TRUE(AdStage::FullScreenShowing());
    h.StepSeconds(3.5f);
    AdStage::Close();
    EXPECT_FALSE(AdStage::FullScreenShowing()) << "the close itself brings no app-open ad";
    // In the window the close itself clears the flag; left set, it would swallow the player's next
    // return.
    EXPECT_FALSE(AdsManager::isInterstialAdPresent);
    leaveAndReturn();
    ASSERT_TRUE(AdStage::FullScreenShowing());
    EXPECT_EQ(AdStage::Current()->kind, AdKind::AppOpen);
}

// On a first start the privacy question comes first: no app-open ad while it is unanswered (the
// menu's privacy dialog, or the consent form), one at the next chance once it is answered.
TEST_F(AdsManagerTest, NoAppOpenAdBeforeThePrivacyQuestionIsAnswered) {
    PrefsManager::SetPrivacyPolicy(0);
    AdsManager* m = MakeManager();
    // An ad is loaded, so the missing shows below come from the open question and not from an
    // empty network.
    ASSERT_TRUE(primary->IsReady(AdKind::AppOpen, "appopen"));
    m->ShowAdIfReady();
    EXPECT_FALSE(AdStage::FullScreenShowing());
    PrefsManager::SetPrivacyPolicy(1);
    // The policy is accepted by now, but an open consent form holds the ad back on its own.
    ASSERT_TRUE(AdStage::AskConsent(nullptr));
    m->ShowAdIfReady();
    EXPECT_FALSE(AdStage::FullScreenShowing());
    AdStage::AnswerConsent(true);
    m->ShowAdIfReady();
    ASSERT_TRUE(AdStage::FullScreenShowing());
    EXPECT_EQ(AdStage::Current()->kind, AdKind::AppOpen);
}

// The start requests one load, the first failed query leaves the count at 1 and the second raises
// it to 2. AppOpenReady therefore has a side effect, and an extra call made just to look would
// shift these counts.
TEST_F(AdsManagerTest, TheFirstAppOpenQueryThatFindsNothingLoadsNothingMore) {
    Fill({AdKind::Interstitial, AdKind::Rewarded});
    AdsManager* m = MakeManager();
    ASSERT_EQ(primary->loadsRequested(AdKind::AppOpen), 1);
    EXPECT_FALSE(m->AppOpenReady());
    EXPECT_EQ(primary->loadsRequested(AdKind::AppOpen), 1);
    EXPECT_FALSE(m->AppOpenReady());
    EXPECT_EQ(primary->loadsRequested(AdKind::AppOpen), 2);
}

TEST_F(AdsManagerTest, BannerViewsAreCreatedHiddenWithTheirExtras) {
    AdsManager* m = MakeManager();
    EXPECT_FALSE(AdStage::View(AdKind::Banner));
    EXPECT_EQ(primary->adViewExtra("banner", "adaptive_banner"), "true");
    m->ShowBanner();
    EXPECT_TRUE(AdStage::View(AdKind::Banner));
    m->HideBanner();
    EXPECT_FALSE(AdStage::View(AdKind::Banner));
    // Hiding on request clears the flag as well, unlike the temporary hiding under an app-open ad.
    EXPECT_FALSE(AdsManager::isBannerAdPresent);
}

// Every paid impression of the primary network reaches the three back ends, exactly.
TEST_F(AdsManagerTest, AnMrecImpressionIsReportedToEachBackEndOnce) {
    AdsManager* m = MakeManager();
    // Drops whatever the setup recorded, so that the counts and indexes below belong to the MREC
    // alone.
    events->Clear();
    revenue->Clear();
    custom->Clear();
    m->ShowMRecAdBanner();
    ASSERT_EQ(Count("ad_impression"), 1);
    const auto records = events->Records();
    const auto& imp = records.back();
    std::vector<std::string> names;
    for (const auto& p : imp.params) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    // The back ends get different spellings: AppLovin and MREC here, Mrec in the revenue record,
    // Applovin in the custom event. The comparisons are exact, so one shared constant would not
    // satisfy them.
    EXPECT_EQ(Text(imp.params[0].value), "AppLovin");
    EXPECT_EQ(Text(imp.params[1].value), "HouseAds");
    EXPECT_EQ(Text(imp.params[2].value), "mrec");
    EXPECT_EQ(Text(imp.params[3].value), "MREC");
    EXPECT_DOUBLE_EQ(std::get<double>(imp.params[4].value), 0.01);
    auto rev = revenue->Records();
    ASSERT_EQ(rev.size(), 1u);
    EXPECT_EQ(Text(rev[0].params[2].value), "Mrec");
    EXPECT_EQ(Text(rev[0].params[3].value), "HouseAds");
    EXPECT_EQ(Text(rev[0].params[5].value), "");
    auto ce = custom->Records();
    ASSERT_EQ(ce.size(), 2u);
    EXPECT_EQ(ce[0].name, "ad_event");
    EXPECT_EQ(Text(ce[0].params[0].value), "MREC");
    EXPECT_EQ(Text(ce[0].params[1].value), "Applovin");
    EXPECT_EQ(Text(ce[0].params[3].value), "Default");
    EXPECT_EQ(ce[1].name, "Placements");
    EXPECT_EQ(Text(ce[1].params[0].value), "MREC");
}

// Code 13 has no placement name; its impression is still reported, with an empty string in that
// field.
TEST_F(AdsManagerTest, RewardedAndAppOpenImpressionsNameTheirPlacements) {
    struct Case {
        int adType;
        std::string placement;
    };
    AdsManager* m = MakeManager();
    for (Case c : {Case{6, "Coins_Store"}, Case{13, ""}}) {
        custom->Clear();
        Data::AdType = c.adType;
        m->ShowRewardedAd();
        auto ce = custom->Records();
        ASSERT_GE(ce.size(), 1u);
        EXPECT_EQ(Text(ce[0].params[0].value), "Reward");
        EXPECT_EQ(Text(ce[0].params[3].value), c.placement);
        AdStage::Close();
        h.StepSeconds(1.0f);
    }
    revenue->Clear();
    custom->Clear();
    // Cleared by hand, so that the resume below is not spent on a flag left by the rewarded ads.
    // With both recorders emptied, index 0 is the app-open impression.
    AdsManager::isInterstialAdPresent = false;
    Application::SetPaused(true);
    Application::SetPaused(false);
    ASSERT_EQ(AdStage::Current()->kind, AdKind::AppOpen);
    EXPECT_EQ(Text(revenue->Records().at(0).params[2].value), "Other");
    EXPECT_EQ(Text(custom->Records().at(0).params[0].value), "AppOpen");
    EXPECT_EQ(Text(custom->Records().at(0).params[3].value), "AppOpen");
}
}  // namespace
