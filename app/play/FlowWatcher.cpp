/*
 * Turns what is on display at the end of a frame into an ordered history of scenes and screens.
 * EndFrame compares the active scene's name with the last one and looks components up again when
 * it changed, then passes a yes or no per screen name to Seen. Seen checks that against showing_,
 * the names already up, so a screen enters the history when it appears and not while it stays. The
 * menu singletons and the in-level UI manager may be null, which counts as hidden. AddTo copies
 * both lists into the summary.
 */
#include "app/play/FlowWatcher.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "ads/AdsTest_Lumo.h"
#include "ads/GamePlayTest_Lumo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/DailyRewards.h"
#include "gameplay/screens/UIManagerObject.h"
#include "menus/DogSelectionManager.h"
#include "menus/LevelSelecionHandler.h"
#include "menus/MainMenuManager.h"
#include "menus/RateUsHandler.h"
#include "menus/SceneSwitch_Lumo.h"
#include "menus/SplashManager.h"

namespace {
// An empty reference counts as hidden, and so does an active object under an inactive parent.
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

bool Working(const Component* c) { return c && c->enabled() && c->gameObject->activeInHierarchy(); }
}  // namespace

// The engine is given this object's own address, so it has to stay in place until the destructor
// takes it out again.
FlowWatcher::FlowWatcher() { Engine::AddSystem(this); }

FlowWatcher::~FlowWatcher() { Engine::RemoveSystem(this); }

// Acts on changes alone: a name shown for 300 frames, hidden, then shown again gives two entries
// in screens_. A name has to be passed with false in between, or its next appearance goes
// unnoticed.
void FlowWatcher::Seen(const std::string& name, bool showing) {
    const bool was = std::find(showing_.begin(), showing_.end(), name) != showing_.end();
    if (showing == was) return;
    if (!showing) {
        std::erase(showing_, name);
        return;
    }
    showing_.push_back(name);
    screens_.push_back(name);
    char when[48];
    std::snprintf(when, sizeof when, " (real %.2f s)", static_cast<double>(Time::unscaledTime));
    // The in-level screens have their own lines from the level's outcome watcher.
    if (menuScreens_) Debug::Log("Menu screen shown: " + name + when);
}

void FlowWatcher::FindScreens() {
    // Either splash switcher; the shipped splash carries SceneSwitch_Lumo.
    if (Component* s = FindObjectOfType<SceneSwitch_Lumo>(true))
        splash_ = s;
    else
        splash_ = FindObjectOfType<SplashManager>(true);
    rate_ = FindObjectOfType<RateUsHandler>(true);
    adsTest_ = FindObjectOfType<AdsTest_Lumo>(true);
    testGame_ = FindObjectOfType<GamePlayTest_Lumo>(true);
    // Remembers that one existed, so EndFrame can tell a component that died with its scene from
    // one the scene never had, and does not search again each frame for the latter.
    splashFound_ = splash_.get() != nullptr;
    rateFound_ = rate_.get() != nullptr;
}

void FlowWatcher::EndFrame() {
    const std::string scene = SceneManager::ActiveSceneName();
    if (scene != scene_) {
        scene_ = scene;
        scenes_.push_back(scene);
        FindScreens();
    } else if ((splashFound_ && !splash_) || (rateFound_ && !rate_)) {
        FindScreens();  // the scene was loaded again (a replay)
    }
    // Names that appear while this is true get a log line from Seen; it is off for the in-level
    // block below and on again for the rating popup.
    menuScreens_ = true;
    Seen("splash", Working(splash_.get()));
    MainMenuManager* menu = MainMenuManager::instance;
    DogSelectionManager* dog = DogSelectionManager::instance;
    Seen("main_menu", dog && Up(dog->menuCanvas));
    Seen("privacy", menu && Up(menu->PrivacyDialog));
    Seen("settings", menu && Up(menu->settingPannel));
    Seen("exit", menu && Up(menu->ExitDialog));
    Seen("daily_rewards", DailyRewards::instance && Up(DailyRewards::instance->panel));
    LevelSelecionHandler* modes = LevelSelecionHandler::Instance;
    Seen("modes", dog && Up(dog->modeselectionCanvas));
    bool levels = false;
    if (modes)
        for (const auto& panel : modes->Levels) levels = levels || Up(panel);
    // An open level panel under the mode canvas is still the mode screen, so the two names are
    // never up together.
    Seen("levels", levels && !(dog && Up(dog->modeselectionCanvas)));
    Seen("mode_locked", modes && Up(modes->errorOnMode));
    Seen("showroom", dog && Up(dog->dogSelectionCanvas));
    Seen("not_enough_coins", dog && Up(dog->notCash));
    Seen("menu_loading", dog && Up(dog->LOADING));
    // The ad test screens.
    AdsTest_Lumo* adsTest = adsTest_.get();
    Seen("ad_test_menu", adsTest && Up(adsTest->MainMenuPannel));
    Seen("ad_test_selection", adsTest && Up(adsTest->selectionPannel));
    GamePlayTest_Lumo* game = testGame_.get();
    Seen("test_gameplay", game && Up(game->gameOn));
    Seen("test_pause", game && Up(game->pasuePannel));
    Seen("test_game_over", game && Up(game->gameOverPannel));
    Seen("test_success", game && Up(game->gameSuccessPannel));
    menuScreens_ = false;
    if (UIManagerObject* ui = UIManagerObject::instance) {
        const std::pair<const char*, const Ref<GameObject>*> level[] = {{"statement", &ui->ObjectivePanel},
                                                                        {"pause", &ui->pauseMenu},
                                                                        {"level_complete", &ui->levelCompleteMenu},
                                                                        {"level_fail", &ui->levelFailMenu},
                                                                        {"time_up", &ui->timeupsDialog},
                                                                        {"continue", &ui->ContinuePannel},
                                                                        {"loading", &ui->Loading}};
        for (const auto& [name, o] : level) Seen(name, Up(*o));
    } else {
        // With the level's UI gone its names are reported hidden, so the next level's screens
        // count as new.
        for (const char* name :
             {"statement", "pause", "level_complete", "level_fail", "time_up", "continue", "loading"})
            Seen(name, false);
    }
    menuScreens_ = true;
    RateUsHandler* rate = Working(rate_.get()) ? rate_.get() : nullptr;
    // It pops up from nothing a moment after the level-complete screen.
    Seen("rating", rate && Up(rate->RatePannel) && rate->RatePannel->transform->localScale.x > 0.05f);
}

void FlowWatcher::AddTo(nlohmann::json& j) const {
    j["scenes"] = scenes_;
    j["screens"] = screens_;
}
