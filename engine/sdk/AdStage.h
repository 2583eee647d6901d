#pragma once
// What the local ad networks have on screen: at most one full-screen ad (interstitial, app-open,
// rewarded video or rewarded interstitial) and the two ad views (the banner at the top centre, the
// MREC at the bottom left). Time here is real time: a paused game does not stop an ad.
//
// A rewarded ad counts its video down; the reward is due when the count reaches 0, and closing it
// before then (the skip button) grants nothing. An interstitial or app-open ad can be closed once
// its close button shows, a few seconds in. Headless runs have no player to close an ad: with
// `autoClose` every full-screen ad closes itself at the end of its duration. AdStageView draws all
// of it as UI over the game; while a full-screen ad shows the game takes no input.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

struct FullScreenAd {
    AdKind kind = AdKind::Interstitial;
    std::string network;
    std::string adUnitId;
    AdCreative creative;
    std::function<void()> onReward;  // once, when a rewarded countdown runs out
    std::function<void()> onClosed;  // once, when the ad leaves the screen
    std::function<void()> onClicked;
};

struct AdShown {
    AdKind kind;
    std::string network;
    std::string placement;  // as the game labelled the show; "" when it did not
    std::string creative;
    double realTime = 0;  // when it showed, in the run's real seconds
};

class AdStage {
public:
    // Durations, real seconds (settings of the desktop build).
    static inline float videoSeconds = 10.0f;
    static inline float closeButtonAfter = 3.0f;
    static inline float interstitialSeconds = 5.0f;  // how long a headless interstitial stays
    static inline bool autoClose = false;
    // In a window the ad is drawn inside the game, so nothing else tells the game it was covered
    // and came back, as a phone's ad screen does: closing a full-screen ad then pauses and resumes
    // the application (its "back from an ad" handling runs as the ad goes).
    static inline bool inWindow = false;

    // Puts a full-screen ad up; false (and nothing shown) while another one is showing.
    static bool Show(FullScreenAd ad);
    static bool FullScreenShowing();
    static const FullScreenAd* Current();
    static float Elapsed();
    // Seconds left of a rewarded countdown, or until the close button shows; 0 when done.
    static float Remaining();
    static bool Closable();  // the close (or skip) button is there
    static bool Rewarded();  // the current ad counts down a reward
    static bool RewardEarned();
    // The close / skip button. Ignored while it is not there.
    static void Close();
    static void ClickCreative();

    // The ad views: a creative to show in the banner (AdKind::Banner) or MREC slot, or nullptr.
    static void SetView(AdKind slot, const AdCreative* creative, const std::string& network = "");
    static const AdCreative* View(AdKind slot);

    // The consent dialog: false while another dialog or ad is up. `answered` runs once with the
    // player's choice (headless runs with autoClose refuse after interstitialSeconds).
    static bool AskConsent(std::function<void(bool consent)> answered);
    static bool ConsentShowing();
    static void AnswerConsent(bool consent);
    // A full-screen ad or the consent dialog covers the game: it takes no input.
    static bool Blocking();

    // The game's name for the next show (the placement), recorded with it.
    static void LabelNext(const std::string& placement);
    static const std::vector<AdShown>& History();

    // Advances the current ad (the frame loop calls it; tests may too).
    static void Tick(float realSeconds);
    static void Install();
    static void Reset();
};
