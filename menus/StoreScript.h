#pragma once
// The store screen: video offers that pay coins once their number of watched videos is reached,
// then count again. Offer n (from 1) keeps its count under "GetWatchVideo<n>".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class Text;

class StoreScript : public Component {
public:
    static void Register();
    static inline SceneInstance<StoreScript> instance;
    static inline RunStatic<int> storeVideoButtonNumber = 0;

    std::vector<int> numberOfvideo;
    std::vector<int> reward;
    std::vector<Ref<Text>> watchvideoCount;
    std::vector<Ref<Text>> rewardText;
    Ref<Text> money;
    Ref<Text> cashtext;
    int CurrentVideoNo = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The button of offer `no`.
    void ShowRewardedAd(int no);
    // The reward of a completed store video.
    void WatchStatus();
    // The menu's store button and the panel's back button.
    void OpenStore();
    void CloseStore();

    static int WatchedCount(int offer);

private:
    void ShowProgress(int offer);
};
