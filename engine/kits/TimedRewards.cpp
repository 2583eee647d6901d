/*
 * Works out the remaining wait from the stored claim time each time it is asked, so the wait also
 * runs while the game is closed. Update shows it on the button and timer, and ClaimReward checks
 * it again before giving the next reward in turn.
 */
#include "engine/kits/TimedRewards.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TimedRewards::Awake() {
    if (!instance) instance = this;
}

void TimedRewards::OnDestroy() {
    if (instance == this) instance = nullptr;
}

double TimedRewards::SecondsLeft() const {
    double last = 0;
    const std::string stored = PlayerPrefs::GetString(kTimedRewardsTime, "");
    // A missing or unreadable claim time counts as ready.
    if (stored.empty() || !Clock::ParseIso8601(stored, last)) return 0;
    const double left = last + waitSeconds - Clock::UtcNow();
    // A claim time far in the future (a clock set back) does not lock the reward for longer than one wait.
    return left <= 0 ? 0 : std::min(left, static_cast<double>(waitSeconds));
}

void TimedRewards::Update() {
    const double left = SecondsLeft();
    if (claimButton) claimButton->interactable = left <= 0 && !rewards.empty();
    if (timerText) {
        if (left <= 0) {
            timerText->text = "Free gift ready!";
        } else {
            // Rounding up keeps 00:00:00 from showing before the gift is ready: 0.4 seconds left
            // reads 00:00:01.
            const long s = static_cast<long>(std::ceil(left));
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
            timerText->text = buf;
        }
    }
}

void TimedRewards::ClaimReward() {
    if (rewards.empty() || SecondsLeft() > 0) return;
    // An index outside the list starts again at 0; with three rewards the turn goes 0, 1, 2, 0.
    const int index = nextIndex < 0 || nextIndex >= static_cast<int>(rewards.size()) ? 0 : nextIndex;
    nextIndex = (index + 1) % static_cast<int>(rewards.size());
    // Stored before the event, so handlers already see the new wait running.
    PlayerPrefs::SetString(kTimedRewardsTime, Clock::ToIso8601(Clock::UtcNow()));
    onClaimPrize.Invoke(index);
}
