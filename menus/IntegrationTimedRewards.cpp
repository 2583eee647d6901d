/*
 * Subscribes to the static claim event on enable and drops the subscription on disable, so a
 * disabled object logs nothing through the event. The handler is also bound by name and can be
 * called without it.
 */
#include "menus/IntegrationTimedRewards.h"

#include "engine/core/Log.h"
#include "engine/kits/TimedRewards.h"
#include "engine/serialization/ComponentRegistry.h"

void IntegrationTimedRewards::Register() {
    ComponentRegistry::Register<IntegrationTimedRewards>("IntegrationTimedRewards")
        .Field("timedRewards", &IntegrationTimedRewards::timedRewards)
        .Method("OnClaimTimedReward", &IntegrationTimedRewards::OnClaimTimedReward);
}

void IntegrationTimedRewards::OnEnable() {
    listener_ = TimedRewards::onClaimPrize.AddListener([this](int i) { OnClaimTimedReward(i); }, this);
}

void IntegrationTimedRewards::OnDisable() {
    // A zero handle means no subscription; resetting it keeps a second disable from removing the
    // listener twice.
    if (listener_) TimedRewards::onClaimPrize.RemoveListener(listener_);
    listener_ = 0;
}

void IntegrationTimedRewards::OnClaimTimedReward(int index) {
    TimedRewards* rewards = timedRewards ? timedRewards.get() : TimedRewards::instance;
    // The index is checked before it is used on the list, so a negative or too large one ends in a
    // warning.
    if (!rewards || index < 0 || index >= static_cast<int>(rewards->rewards.size())) {
        Debug::LogWarning("IntegrationTimedRewards: no timed reward " + std::to_string(index));
        return;
    }
    const TimedReward& r = rewards->rewards[static_cast<size_t>(index)];
    Debug::Log("Timed reward claimed: " + r.unit + " " + std::to_string(r.reward));
}
