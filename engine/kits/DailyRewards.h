#pragma once
// A seven-day reward calendar in the manner of daily-reward packages: one claim per calendar day
// (UTC), each later day offers the next day number, and after day 7 the calendar starts again at
// day 1. It keeps its records in the preference store ("LastReward", "LastRewardTime") and calls
// the game through onClaimPrize with the day number; what a day gives is the game's business.
// The panel shows one entry per day (tinted claimed / ready / waiting, with its "Tick" child on
// once claimed), a status line and the Claim button, which responds only when a day is ready.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Button;
// The scene loader's field table (engine/serialization registers the kits).
template <class S>
class RecordRegistrar;
class GameObject;
class Text;

struct DailyReward {
    std::string unit;  // "coins", "train", ...
    int reward = 0;
    static void Fields(RecordRegistrar<DailyReward>& r);
};

class DailyRewards : public Component {
public:
    static constexpr const char* kLastReward = "LastReward";
    static constexpr const char* kLastRewardTime = "LastRewardTime";
    static constexpr int kDays = 7;

    // Raised with the day number (1..7) of every claim.
    static inline Event<int> onClaimPrize;
    static inline DailyRewards* instance = nullptr;

    std::vector<DailyReward> rewards;
    std::vector<Ref<GameObject>> dayPanels;  // day 1 at position 0
    Ref<Button> claimButton;
    Ref<Text> statusText;
    // The calendar panel, opened by itself at start while a day is ready (when openWhenReady).
    Ref<GameObject> panel;
    bool openWhenReady = true;
    Color claimedColor{0.45f, 0.45f, 0.45f, 1.0f};
    Color readyColor{1.0f, 0.78f, 0.1f, 1.0f};
    Color waitingColor{0.25f, 0.35f, 0.55f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The day that can be claimed now, 0 when today's claim is done.
    int AvailableDay() const;
    int lastReward() const;
    // The Claim button: claims the available day, if any.
    void ClaimPrize();
    void Refresh();
    void OpenPanel();
    void ClosePanel();

    // The calendar rule on its own: the day claimable at `now` after claiming `lastDay` at the
    // moment written in `lastTime` (empty: never claimed): the next day once the calendar day of now
    // is after that of the claim, also when the claim is stamped in the future. A stored day outside
    // 0..7 counts as 0; a claim time that cannot be read lets the next day be claimed, so a corrupt
    // record never locks the calendar.
    static int ClaimableDay(int lastDay, const std::string& lastTime, double now);

private:
    long long shownDay_ = -1;
    int shownAvailable_ = -1;
};
