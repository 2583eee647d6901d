/*
 * Runs a repeating reward cycle from two stored values, the last day number and the time of its
 * claim. ClaimableDay holds the rule; AvailableDay feeds it the stored values and the current UTC
 * time, and opening, claiming and redrawing all go by its answer. Update asks again each frame and
 * calls Refresh once what is shown is out of date.
 */
#include "engine/kits/DailyRewards.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

int DailyRewards::ClaimableDay(int lastDay, const std::string& lastTime, double now) {
    if (lastDay < 0 || lastDay > kDays) lastDay = 0;
    // The remainder wraps the cycle: 0 gives 1, 3 gives 4 and 7 gives 1 again.
    const int next = lastDay % kDays + 1;
    if (lastTime.empty()) return lastDay == 0 ? 1 : next;
    double claimed = 0;
    if (!Clock::ParseIso8601(lastTime, claimed)) return next;
    // A claim stamped later than now (the clock was moved on, then back) opens nothing before the
    // day after it, or moving the clock would farm the calendar.
    return Clock::DayNumber(now) > Clock::DayNumber(claimed) ? next : 0;
}

void DailyRewards::Awake() {
    // The first calendar to wake holds the slot, and OnDestroy clears it only for its holder, so
    // destroying a duplicate leaves it set.
    if (!instance) instance = this;
    const int stored = PlayerPrefs::GetInt(kLastReward, 0);
    if (stored < 0 || stored > kDays)
        Debug::LogWarning("DailyRewards: stored day " + std::to_string(stored) +
                          " is not 0..7; the calendar goes on from day 1");
}

void DailyRewards::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int DailyRewards::lastReward() const {
    const int d = PlayerPrefs::GetInt(kLastReward, 0);
    return d < 0 || d > kDays ? 0 : d;
}

int DailyRewards::AvailableDay() const {
    return ClaimableDay(PlayerPrefs::GetInt(kLastReward, 0), PlayerPrefs::GetString(kLastRewardTime, ""),
                        Clock::UtcNow());
}

void DailyRewards::OnEnable() { Refresh(); }

void DailyRewards::Start() {
    if (openWhenReady && AvailableDay() != 0) OpenPanel();
}

void DailyRewards::OpenPanel() {
    Refresh();
    if (panel) panel->SetActive(true);
}

void DailyRewards::ClosePanel() {
    if (panel) panel->SetActive(false);
}

void DailyRewards::Update() {
    // Past midnight the next day opens without reopening the panel.
    const long long today = Clock::DayNumber(Clock::UtcNow());
    // The second test catches a stored record that changes within the same day, for example
    // through another calendar.
    if (today != shownDay_ || AvailableDay() != shownAvailable_) Refresh();
}

void DailyRewards::ClaimPrize() {
    const int day = AvailableDay();
    if (day == 0) {
        Debug::Log("DailyRewards: today's reward is already claimed");
        return;
    }
    // Both records are written before the redraw and the event, so Refresh and the handlers
    // already find the day taken.
    PlayerPrefs::SetInt(kLastReward, day);
    PlayerPrefs::SetString(kLastRewardTime, Clock::ToIso8601(Clock::UtcNow()));
    Refresh();
    onClaimPrize.Invoke(day);
}

void DailyRewards::Refresh() {
    shownDay_ = Clock::DayNumber(Clock::UtcNow());
    const int available = AvailableDay();
    shownAvailable_ = available;
    // A new round (day 1 ready again) shows every day unclaimed.
    const int claimedUpTo = available == 1 ? 0 : lastReward();
    for (size_t i = 0; i < dayPanels.size(); ++i) {
        GameObject* panel = dayPanels[i].get();
        if (!panel) continue;
        const int day = static_cast<int>(i) + 1;
        // With day 3 claimed today, 1 to 3 show as claimed and 4 waits; tomorrow 4 turns ready.
        // After day 7 all seven stay claimed until the next UTC day offers day 1.
        const bool claimed = day <= claimedUpTo;
        if (Image* img = panel->GetComponent<Image>())
            img->color = claimed ? claimedColor : (day == available ? readyColor : waitingColor);
        for (Transform* child : panel->transform->children())
            if (child->gameObject->name == "Tick") child->gameObject->SetActive(claimed);
    }
    if (claimButton) claimButton->interactable = available != 0;
    if (statusText) {
        statusText->text = available != 0 ? "Day " + std::to_string(available) + " reward is ready!"
                                          : "Come back tomorrow for day " + std::to_string(lastReward() % kDays + 1);
    }
}
