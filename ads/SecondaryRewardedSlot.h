#pragma once
// What the secondary network's two rewarded slots share: the ad unit the scene or the mediator
// gives them, and the short wait after Start before the slot first asks the network.
#include <string>

#include "engine/core/Component.h"
#include "engine/serialization/ComponentRegistry.h"

class SecondaryRewardedSlot : public Component {
public:
    std::string rewardAdUnitId;
    float waitTime = 0.025f;

    void Start() override;

    virtual void requestAd() = 0;
    const std::string& getAdId() const { return rewardAdUnitId; }

protected:
    // The slot's own registration with the fields every slot has, in file order.
    template <class T>
    static void RegisterSlot(std::string name) {
        ComponentRegistry::Register<T>(std::move(name))
            .Field("rewardAdUnitId", &T::rewardAdUnitId)
            .Field("waitTime", &T::waitTime);
    }
    // Runs once, waitTime after Start.
    virtual void FirstRequest() { requestAd(); }

private:
    Routine AfterWait();
};
