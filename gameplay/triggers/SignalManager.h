#pragma once
// A signal on the approach zone: turns red once, sends the second train along its own track and
// turns green again 15 s later.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class SignalManager : public Component {
public:
    static void Register();

    Ref<GameObject> redSignal;
    Ref<GameObject> GreenSignal;
    Ref<GameObject> AnimateSignal;  // carries the arm's rotation tween
    Ref<GameObject> SecondTrain;    // a computer-driven train
    float TrainSpeed = 15.0f;
    bool isRed = false;

    void MakeSignalRed();
    void MakeSignalGreen();

private:
    bool once_ = false;
};
