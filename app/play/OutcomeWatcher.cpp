/*
 * Follows one level from its start to its result and decides when the run may end. Begin clears
 * the state and notes the coins; AfterFrame then logs prompts, promotion cards and screens as they
 * appear and takes the result from the first end screen it sees. The result leads to a deadline in
 * endAt_, set at once for a fail or time-up and after the reward count for a win, and Finished
 * compares it with real time. Shown keeps one list, showing_, for all three kinds.
 */
#include "app/play/OutcomeWatcher.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/CounterUp.h"
#include "progress/PrefsManager.h"
#include "promo/SinglePromoWidget.h"

namespace {
// Seconds a run goes on after its last screen settled; real time, since the fail screen and the
// time-up dialog stop the game clock.
constexpr float kLinger = 2.0f;

bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void OutcomeWatcher::Begin() {
    *this = OutcomeWatcher();
    // Noted at the start, so the later difference is the gain since then.
    coinsBefore_ = PrefsManager::GetCoinsValue();
    begun_ = true;
}

// Logs and lists a name when it goes from hidden to showing; seen picks the list. Since showing_
// is shared, a prompt and a screen must not use the same name, or one would mask the other. The
// detail is used at that moment alone, so later changes to it are not logged.
void OutcomeWatcher::Shown(const char* kind, std::vector<std::string>& seen, const std::string& name, bool showing,
                           const std::string& detail) {
    bool was = std::find(showing_.begin(), showing_.end(), name) != showing_.end();
    if (showing == was) return;
    if (showing) {
        showing_.push_back(name);
        seen.push_back(name);
        char when[48];
        std::snprintf(when, sizeof when, " (real %.2f s)", static_cast<double>(Time::unscaledTime));
        Debug::Log(std::string(kind) + " shown: " + name + when + (detail.empty() ? "" : ": " + detail));
    } else {
        std::erase(showing_, name);
    }
}

void OutcomeWatcher::AfterFrame() {
    if (!begun_) return;
    if (GameHandler* cab = GameHandler::Instance) {
        const std::pair<const char*, const Ref<GameObject>*> prompts[] = {
            {"hand1", &cab->hand1}, {"hand2", &cab->hand2}, {"hand3", &cab->hand3},      {"hand4", &cab->hand4},
            {"hand5", &cab->hand5}, {"hand6", &cab->hand6}, {"hand3New", &cab->hand3New}};
        // The prompt's own switch: one hidden for a moment behind a screen (the mission statement
        // over hand1) is still the same prompt, not a second one.
        for (const auto& [name, prompt] : prompts) {
            bool up = *prompt && (*prompt)->activeSelf();
            // The hint's words as the player reads them (the keys bound now).
            Transform* hint = up ? (*prompt)->transform->Find("Hint") : nullptr;
            // The hint or its text may be missing; the prompt is then logged without words.
            Text* words = hint ? hint->gameObject->GetComponent<Text>() : nullptr;
            Shown("Prompt", prompts_, name, up, words ? words->text : "");
        }
    }
    UIManagerObject* ui = UIManagerObject::instance;
    if (!ui) return;
    // The promotion cards sit on the screens (looked up once); a card counts as shown with its icon.
    if (!cardsFound_) {
        // Inactive cards are included, so those on screens not yet open are found too. The list is
        // not refreshed until Begin resets the watcher.
        for (SinglePromoWidget* card : FindObjectsOfType<SinglePromoWidget>(true)) cards_.emplace_back(card);
        cardsFound_ = true;
    }
    for (const Ref<SinglePromoWidget>& card : cards_) {
        // Cards that died since the search, or have no image or no id, are passed over.
        if (!card || !card->PromoImage || card->id.empty()) continue;
        const ComponentType* type = ComponentRegistry::TypeOf(card.get());
        Shown("Promotion", promotions_, (type ? type->name : std::string("promotion")) + " " + card->id,
              card->PromoImage->gameObject->activeInHierarchy());
    }
    auto screen = [&](const char* name, const Ref<GameObject>& o) { Shown("Screen", screens_, name, Up(o)); };
    screen("statement", ui->ObjectivePanel);
    screen("pause", ui->pauseMenu);
    screen("level_complete", ui->levelCompleteMenu);
    screen("level_fail", ui->levelFailMenu);
    screen("time_up", ui->timeupsDialog);
    screen("continue", ui->ContinuePannel);
    screen("loading", ui->Loading);

    // The first result stays: a time-up followed by another end screen is still "timeup".
    if (outcome_ != "none") {
        if (outcome_ == "complete" && endAt_ < 0) {
            // The reward screen shows its buttons when the count has finished.
            MoneyCounterAdd* reward =
                ui->levelCompleteMenu ? ui->levelCompleteMenu->GetComponentInChildren<MoneyCounterAdd>(true) : nullptr;
            // Without a counter on the screen there is nothing to wait for, so the deadline is set
            // at once.
            if (!reward || Up(reward->AllButton)) {
                endAt_ = Time::unscaledTime + kLinger;
                Debug::Log("Coins paid: " + std::to_string(PrefsManager::GetCoinsValue() - coinsBefore_) +
                           ", balance " + std::to_string(PrefsManager::GetCoinsValue()) + ", unlocked level " +
                           std::to_string(PrefsManager::GetLevelLocking()));
            }
        }
        return;
    }
    // The order decides when two are up in the same frame: complete wins over fail, and fail over
    // time up. A win sets no deadline here; the block above does so from the next frame on.
    if (Up(ui->levelCompleteMenu)) {
        outcome_ = "complete";
        Debug::Log("Outcome: level complete");
    } else if (Up(ui->levelFailMenu)) {
        outcome_ = "fail";
        // The text on screen comes first; the manager's own string stands in when there is no text
        // component.
        failStatement_ = ui->LevelfailSetment ? ui->LevelfailSetment->text : ui->statment;
        Debug::Log("Outcome: level failed: " + failStatement_);
        endAt_ = Time::unscaledTime + kLinger;
    } else if (Up(ui->timeupsDialog)) {
        outcome_ = "timeup";
        Debug::Log("Outcome: time up");
        endAt_ = Time::unscaledTime + kLinger;
    }
}

// A negative endAt_ means no deadline yet. A fail seen at real 61.0 s sets 63.0, and this is true
// from then on.
bool OutcomeWatcher::Finished() const { return endAt_ >= 0 && Time::unscaledTime >= endAt_; }

void OutcomeWatcher::AddTo(nlohmann::json& j) const {
    j["outcome"] = outcome_;
    j["fail_statement"] = failStatement_;
    j["coins_before"] = coinsBefore_;
    j["coins_after"] = PrefsManager::GetCoinsValue();
    j["unlock_level"] = PrefsManager::GetLevelLocking();
    // Stays empty without a level, a chosen train or a counter on it.
    std::string taken;
    if (LevelManger* lm = LevelManger::instance; lm && lm->selectPlayer)
        if (auto* counter = lm->selectPlayer->GetComponent<CounterUp>()) taken = counter->timer;
    j["time_taken"] = taken;
    j["screens"] = screens_;
    j["prompts"] = prompts_;
    j["promotions"] = promotions_;
}
