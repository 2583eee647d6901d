#pragma once
// The ad orchestrator's class-wide flags other screens set before it exists in this build.
class AdFlags {
public:
    // Set before leaving for a full-screen dialog (an interstitial, the review): the next return
    // to the game clears it instead of showing an app-open ad.
    static inline bool isInterstialAdPresent = false;
};
