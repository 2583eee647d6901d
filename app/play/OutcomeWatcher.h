#pragma once
// Follows a level's outcome from the outside, for driven runs: which screens and tutorial prompts
// and promoted games showed (in order, each logged with the run's real time so a script can be timed against it), how
// the level ended and why, the coins paid and the unlock, and when the run has seen enough.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class SinglePromoWidget;

class OutcomeWatcher {
public:
    void Begin();       // after the scene loaded
    void AfterFrame();  // once per frame
    // 2 s after the reward count finished, the fail screen or the time-up dialog showed.
    bool Finished() const;
    void AddTo(nlohmann::json& summary) const;
    const std::string& outcome() const { return outcome_; }

private:
    // `detail` follows the log line of a showing ("Prompt shown: hand3 (real 14.43 s): Hold Space ...").
    void Shown(const char* kind, std::vector<std::string>& seen, const std::string& name, bool showing,
               const std::string& detail = "");
    std::string outcome_ = "none";
    std::string failStatement_;
    std::vector<std::string> screens_;
    std::vector<std::string> prompts_;
    std::vector<std::string> promotions_;  // "<widget class> <game id>"
    std::vector<Ref<SinglePromoWidget>> cards_;
    bool cardsFound_ = false;
    std::vector<std::string> showing_;
    int coinsBefore_ = 0;
    float endAt_ = -1.0f;
    bool begun_ = false;
};
