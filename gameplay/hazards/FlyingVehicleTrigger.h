#pragma once
// A zone that releases a flying vehicle and stops the train for a cut-scene seen from a second
// camera; the game resumes 10 s after entry with the throttle range set by the speed limit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class Slider;

class FlyingVehicleTrigger : public Component {
public:
    static void Register();
    static inline SceneInstance<FlyingVehicleTrigger> Instance;

    Ref<GameObject> flyingVehicle;
    Ref<GameObject> cutSceneCamera, mainCamera, gameplayCanvas;
    std::vector<Ref<GameObject>> allTrains;  // in the order of the train indices
    Ref<GameObject> selectedTrain;           // state

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

    void PauseForCutScene();
    void ResumeGame();
    // Throttle maximum after the cut-scene: (limit - 20) / 4 + 20, truncated.
    static int ResumeThrottleFor(int speedLimit);

private:
    Slider* TrainSlider() const;
};
