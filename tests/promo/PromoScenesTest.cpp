// The shipped scenes carry the promotion widgets: the menu's more-games list behind its button,
// a card on the gameplay scene's level-complete, pause, fail and time-up screens, each with its
// own address setting, and they fill from a loopback catalogue like a player would see.
#include <nlohmann/json.hpp>
#include <set>

#include "app/runner/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/SceneLoader.h"
#include "gameplay/screens/UIManagerObject.h"
#include "net/CheckInternetPing_Lumo.h"
#include "progress/PrefsManager.h"
#include "tests/promo/PromoFixture.h"

namespace {
// Compares full hierarchy paths across AllGameObjects, inactive objects included, and returns the
// first match. A missing path gives nullptr, so the tests assert on an object before relying on
// it.
GameObject* Find(const std::string& path) {
    for (GameObject* go : AllGameObjects())
        if (go->path() == path) return go;
    return nullptr;
}

// Adds the engine set-up and the shipped scenes to PromoTest, so widgets run with the fields
// stored in the scene files rather than ones a test fills in.
class PromoScenesTest : public PromoTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below need its data directory and its server's
        // address.
        PromoTest::SetUp();
        EngineSetup::Install(h.dataDir);
        SceneLoader::Install(JX_SOURCE_DIR "/assets");
        // Every widget here keeps its own address setting, which would win if set. These tests
        // leave those unset, so the shared setting sends all of them to the loopback server.
        Settings::Set("promo.catalogue_url", server.Url("/catalogue.json"));
    }
    void TearDown() override {
        // The time scale is static and the pause test leaves it at 0. Without this reset a later
        // test in the same process would start with the game standing still.
        Time::timeScale = 1.0f;
        PlayerPrefs::Close();
        PromoTest::TearDown();
    }
    // A negative index means the scene could not be put in the build list. The && then skips
    // LoadNow, so it is not called with an invalid index.
    bool Load(const std::string& scene) {
        int index = SceneLoader::EnsureInBuildList(scene);
        return index >= 0 && SceneManager::LoadNow(index);
    }
};

TEST_F(PromoScenesTest, TheMenusMoreGamesListShowsTheFixedGamesThenTheCatalogue) {
    // The middle id is the running game's own. It sits between two others so that leaving it out
    // must not disturb the order or the entry after it.
    server.Publish(1, {"com.a", "com.tolvix.junctionexpress", "com.b"});
    Settings::Set("application_id", "");  // the game's own identifier by default
    ASSERT_TRUE(Load("MenuScene")) << SceneManager::lastError;
    auto* handler = FindObjectOfType<MoreAppsHandler>();
    ASSERT_NE(handler, nullptr);
    GameObject* button = Find("MenuCanvas/MoreGamesButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(handler->_moreAppsBtn.get(), button->GetComponent<Button>());
    EXPECT_TRUE(button->activeSelf()) << "the fixed entries give the button rows";
    auto* list = handler->GetComponent<MoreAppsScrollController>();
    EXPECT_EQ(list->ItemCount(), 3);

    button->GetComponent<Button>()->Click();
    EXPECT_TRUE(handler->listPanel->activeInHierarchy());
    ASSERT_TRUE(Settle());
    h.Step();
    // Three published ids less the game's own leave 2. The three fixed rows were therefore
    // replaced, since adding to them would have given 5.
    EXPECT_EQ(list->ItemCount(), 2);
    std::vector<std::string> names;
    // Rows being destroyed may still hang under the content object, so they are skipped and only
    // the live rows are compared.
    for (Transform* row : list->_content->children())
        if (!row->gameObject->isDestroying()) names.push_back(row->gameObject->GetComponent<ItemView>()->appName->text);
    EXPECT_EQ(names, (std::vector<std::string>{"Game com.a", "Game com.b"}));
    EXPECT_NE(CheckInternetPing_Lumo::_instance, nullptr);

    Find("MoreGames/Panel/Box/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(handler->listPanel->activeInHierarchy());
}

TEST_F(PromoScenesTest, TheTrainSelectionShowsACardOfItsOwn) {
    server.Publish(1, {"com.a"});
    ASSERT_TRUE(Load("MenuScene")) << SceneManager::lastError;
    GameObject* card = Find("DogSelectionCanvas/Promo");
    ASSERT_TRUE(card);
    auto* w = card->GetComponent<IconLinkHandler>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->configFileUrlSetting, "promo.train_selection_url");
    // The cache file would exist after a download, so its absence shows that a card under an
    // inactive parent has not started one.
    EXPECT_FALSE(HasFile("icon_Ads.json")) << "nothing before the showroom opens";
    // The parent is switched on, not the card, as happens when the showroom opens. The card
    // becomes active through its hierarchy and that starts the widget.
    card->transform->parent()->gameObject->SetActive(true);
    ASSERT_TRUE(Pump([&] { return w->PromoImage->gameObject->activeInHierarchy(); }));
    EXPECT_EQ(w->id, "com.a");
    w->PlayBtn->Click();
    EXPECT_EQ(Application::openedURLs.back(), "https://store.test/store/apps/details?id=com.a");
}

TEST_F(PromoScenesTest, EveryGameplayScreenCardHasItsOwnWidgetAndAddress) {
    PrefsManager::SetCurrentLevel(1);
    ASSERT_TRUE(Load("SampleScene")) << SceneManager::lastError;
    h.Step(2);
    struct Card {
        const char* path;
        const char* setting;
    } cards[] = {{"Screens/LevelComplete/Promo", "promo.level_complete_url"},
                 {"Screens/PauseMenu/Promo", "promo.pause_url"},
                 {"Screens/LevelFail/Promo", "promo.level_fail_url"},
                 {"Screens/TimeUp/Promo", "promo.time_up_url"}};
    // The widgets are found through their base class, while typeid on the dereferenced pointer
    // gives the concrete class. Four distinct names matter because the once-per-run flag and the
    // cache files belong to a class, so two cards of one class would share them.
    std::set<std::string> classes;
    for (const Card& c : cards) {
        SCOPED_TRACE(c.path);
        GameObject* go = Find(c.path);
        ASSERT_TRUE(go);
        auto* w = go->GetComponent<SinglePromoWidget>();
        ASSERT_NE(w, nullptr);
        classes.insert(typeid(*w).name());
        EXPECT_EQ(w->configFileUrlSetting, c.setting);
        ASSERT_TRUE(w->PromoImage && w->PlayBtn && w->closeButton);
        EXPECT_FALSE(w->PromoImage->gameObject->activeSelf());
        EXPECT_FALSE(w->closeButton->activeSelf());
    }
    EXPECT_EQ(classes.size(), 4u);

    // The pause screen's card fills from the catalogue while the game stands still.
    server.Publish(1, {"com.a"});
    UIManagerObject::instance->ShowPauseMenu();
    h.StepSeconds(1.0f);
    // A scale of 0 before the wait shows that the download and the fill do not depend on scaled
    // time.
    EXPECT_EQ(Time::timeScale, 0.0f);
    auto* pause = Find("Screens/PauseMenu/Promo")->GetComponent<SinglePromoWidget>();
    ASSERT_TRUE(Pump([&] { return pause->PromoImage->gameObject->activeInHierarchy(); }));
    EXPECT_EQ(pause->id, "com.a");
    Find("Screens/PauseMenu/Promo/Frame/Close")->GetComponent<Button>()->Click();
    EXPECT_FALSE(pause->PromoImage->gameObject->activeSelf());
}
}  // namespace

namespace {
// Runs the whole game from its command line, so the catalogue address travels through --set. The
// summary must list exactly one promotion, written as the widget's class name and the chosen id.
TEST_F(PromoTest, AHeadlessRunReportsThePromotionOnTheLevelCompleteScreen) {
    server.Publish(1, {"com.a"});
    const std::string summary = h.dataDir + "/summary.json";
    ASSERT_EQ(h.RunJunction({"--headless", "--level", "1", "--autopilot", "--set",
                             "promo.catalogue_url=" + server.Url("/catalogue.json"), "--summary-json", summary}),
              0);
    nlohmann::json j = nlohmann::json::parse(ReadFile(summary), nullptr, false);
    EXPECT_EQ(j["promotions"], nlohmann::json::array({"SelfCrossPromotionHandler com.a"})) << j.dump(1);
    EXPECT_TRUE(Log::Contains("Promotion shown: SelfCrossPromotionHandler com.a"));
    EXPECT_TRUE(HasFile("Tolvix_SelfCrossPromo.json"));
}
}  // namespace
