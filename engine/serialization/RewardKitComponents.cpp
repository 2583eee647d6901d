/*
 * Ties the string keys used in JSON files to the C++ members of the reward and menu components.
 * SceneBuilder looks up component types and field names in this registry and rejects those it does
 * not find, so registration has to run before a file using these types is loaded. Renaming a
 * string breaks files that use it; renaming only the C++ member does not.
 */
#include "engine/serialization/RewardKitComponents.h"

#include "engine/core/GameObject.h"
#include "engine/kits/DailyRewards.h"
#include "engine/kits/PersistentRoot.h"
#include "engine/kits/TimedRewards.h"
#include "engine/kits/Turntable.h"
#include "engine/kits/UIShine.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DailyReward::Fields(RecordRegistrar<DailyReward>& r) {
    r.Field("unit", &DailyReward::unit).Field("reward", &DailyReward::reward);
}

void TimedReward::Fields(RecordRegistrar<TimedReward>& r) {
    r.Field("unit", &TimedReward::unit).Field("reward", &TimedReward::reward);
}

void RegisterRewardKitComponents() {
    using R = ComponentRegistry;
    // Build assigns fields in the order listed here, whatever their order in the file, so a field
    // that relies on another must come after it.
    R::Register<DailyRewards>("DailyRewards")
        .Field("rewards", &DailyRewards::rewards)
        .Field("dayPanels", &DailyRewards::dayPanels)
        .Field("claimButton", &DailyRewards::claimButton)
        .Field("statusText", &DailyRewards::statusText)
        .Field("panel", &DailyRewards::panel)
        .Field("openWhenReady", &DailyRewards::openWhenReady)
        .Field("claimedColor", &DailyRewards::claimedColor)
        .Field("readyColor", &DailyRewards::readyColor)
        .Field("waitingColor", &DailyRewards::waitingColor)
        .Method("ClaimPrize", &DailyRewards::ClaimPrize)
        .Method("Refresh", &DailyRewards::Refresh)
        .Method("OpenPanel", &DailyRewards::OpenPanel)
        .Method("ClosePanel", &DailyRewards::ClosePanel);
    R::Register<TimedRewards>("TimedRewards")
        .Field("rewards", &TimedRewards::rewards)
        .Field("waitSeconds", &TimedRewards::waitSeconds)
        .Field("claimButton", &TimedRewards::claimButton)
        .Field("timerText", &TimedRewards::timerText)
        .Field("nextIndex", &TimedRewards::nextIndex)
        .Method("ClaimReward", &TimedRewards::ClaimReward);
    // With no fields listed, a file can set "enabled" on this component, but an entry under
    // "fields" fails as unknown.
    R::Register<PersistentRoot>("PersistentRoot");
    R::Register<Turntable>("Turntable").Field("degreesPerSecond", &Turntable::degreesPerSecond);
    R::Register<UIShine>("UIShine").Field("shineColor", &UIShine::shineColor).Field("period", &UIShine::period);
}
