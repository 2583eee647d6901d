#pragma once
// Listens for the timed-reward claims while enabled and writes the reward's unit and amount to
// the log; a timed reward changes no progress.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TimedRewards;

class IntegrationTimedRewards : public Component {
public:
    static void Register();
    Ref<TimedRewards> timedRewards;  // empty: the calendar's running instance
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimTimedReward(int index);

private:
    uint32_t listener_ = 0;
};
