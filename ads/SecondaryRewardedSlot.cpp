/*
 * Delays a slot's first ad request by waitTime, counted from Start.
 */
#include "ads/SecondaryRewardedSlot.h"

void SecondaryRewardedSlot::Start() { StartCoroutine(AfterWait()); }

Routine SecondaryRewardedSlot::AfterWait() {
    co_await WaitForSeconds{waitTime};
    FirstRequest();
}
