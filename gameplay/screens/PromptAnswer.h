#pragma once
// Enter answers the tutorial prompt on screen with the control it points at: the throttle opens a
// little (hand1), the arrow that takes the junction ahead is chosen (hand2; hand6 the right one),
// the brake is held while Enter is (hand3, hand3New), the camera changes (hand4), the horn sounds
// (hand5). A pad's A is Enter too. The controls' own keys answer them as they always do.
// At a junction prompt Enter takes the safe way: the branch, unless a fail zone stands on it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameHandler;
class TrackChanger;

class PromptAnswer : public Component {
public:
    static void Register();

    Ref<GameHandler> cab;  // the scene's cab when unset
    float throttleStep = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The arrow (-1 left, 1 right) a careful driver presses at this junction zone: the one that
    // takes the branch, unless a fail zone ("Failed") stands on the branch, then the other.
    static int SafeArrow(const TrackChanger& changer);

private:
    bool braking_ = false;
    int enabledFrame_ = -1;
};
