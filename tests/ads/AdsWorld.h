/*
 * Gives a test known global state, since the services, the ad stage, the saved preferences and the
 * time scale are static and would carry over from one test to the next. SetUp installs in-memory
 * services first and only then creates the component that uses them. A test may then change the
 * catalogue or the preferences before it asks for a manager, moves time through the harness and
 * reads the recorders it shares with the services. TearDown resets the engine while the services
 * are still installed.
 */
#pragma once
// A world with both local ad networks on a small catalogue, the four analytics services kept in
// memory, the remote-settings object up (so named events flow) and, on request, an AdsManager
// whose SDK has initialised and loaded its first ads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdSource.h"
#include "engine/sdk/AdStage.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalMediationSdk.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/LocalSecondaryAdSdk.h"
#include "engine/sdk/MemoryRemoteConfig.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Toast.h"
#include "menus/LoadingProgress.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

inline const std::vector<AdKind> kAllKinds = {
    AdKind::Banner, AdKind::MRec, AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
    AdKind::AppOpen};

// GoogleTest builds a new fixture for each test, so the recorders start empty. The harness is
// declared first and is therefore constructed before them and destroyed after them.
class AdsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        SdkServices::Reset();
        SdkServices::SetEvents(events);
        SdkServices::SetRevenue(revenue);
        SdkServices::SetProgression(progression);
        SdkServices::SetCustomEvents(custom);
        SdkServices::SetRemoteConfig(std::make_shared<MemoryRemoteConfig>());
        SdkServices::SetMediation(primary);
        SdkServices::SetSecondaryAds(secondary);
        AdSource::Reset();
        Fill(kAllKinds);
        AdStage::Reset();
        // Ads stay open until a test closes them, so it decides when a close happens. The
        // durations below are the ones the tests' time steps are worked out from.
        AdStage::autoClose = false;
        AdStage::inWindow = false;
        AdStage::videoSeconds = 10.0f;
        AdStage::closeButtonAfter = 3.0f;
        AdStage::interstitialSeconds = 5.0f;
        Toast::Clear();
        PlayerPrefs::DeleteAll();
        PrefsManager::SetPrivacyPolicy(1);  // a returning player: app-open ads may show
        // Created after the services and the cleared preferences, so that it starts against this
        // test's state.
        GameObject::Create("firebasecall")->AddComponent<firebasecall>();
        h.Step(2);
    }
    // The engine is reset before the services are removed, so whatever it takes down still finds
    // them. The interval and the time scale are restored because tests change them.
    void TearDown() override {
        Engine::Reset();
        secondary->Flush();
        SdkServices::Reset();
        AdSource::Reset();
        AdStage::Reset();
        firebasecall::adTimer = 0;
        Time::timeScale = 1.0f;
    }

    // The catalogue holds one creative for each of these kinds (and none for the others).
    static void Fill(const std::vector<AdKind>& kinds) {
        // Replaces the whole catalogue. An ad that was loaded earlier can still be shown, so
        // Fill({}) alone does not leave the manager without ads.
        std::vector<AdSource::Entry> entries;
        for (AdKind k : kinds) entries.push_back({{std::string("c_") + QueryName(k), "pic", "Title", 10.0}, {k}});
        AdSource::SetCatalogue(entries);
    }

    // The ids and the loading panel are assigned before the clock moves, so the loads made in that
    // second use them. The engine owns the returned component; it goes with its game object.
    AdsManager* MakeManager() {
        GameObject* go = GameObject::Create("AdsManager");
        GameObject* loading = GameObject::Create("Loading", go->transform);
        loading->SetActive(false);
        auto* bar = loading->AddComponent<LoadingProgress>();
        bar->multiplaxer = 1;
        auto* m = go->AddComponent<AdsManager>();
        m->InterstitialAdUnitId = "inter";
        m->RewardedAdUnitId = "rewarded";
        m->BannerAdUnitId = "banner";
        m->MRecAdUnitId = "mrec";
        m->AppOpenAdUnitId = "appopen";
        m->Loading = loading;
        m->progress = bar;
        h.StepSeconds(1.0f);  // initialised, first loads answered
        return m;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& r : events->Records()) out.push_back(r.name);
        return out;
    }
    // Counts exact names since the start of the test or the last Clear; the comparison adds 1 or
    // 0.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& r : events->Records()) n += r.name == name;
        return n;
    }

    Harness h;
    // Ownership is shared with SdkServices, so a test reads the same objects the game writes to,
    // and they outlive the reset in TearDown.
    std::shared_ptr<LocalEventAnalytics> events = std::make_shared<LocalEventAnalytics>();
    std::shared_ptr<LocalRevenueAnalytics> revenue = std::make_shared<LocalRevenueAnalytics>();
    std::shared_ptr<LocalProgressionAnalytics> progression = std::make_shared<LocalProgressionAnalytics>();
    std::shared_ptr<LocalCustomEventAnalytics> custom = std::make_shared<LocalCustomEventAnalytics>();
    std::shared_ptr<LocalMediationSdk> primary = std::make_shared<LocalMediationSdk>();
    std::shared_ptr<LocalSecondaryAdSdk> secondary = std::make_shared<LocalSecondaryAdSdk>();
};
