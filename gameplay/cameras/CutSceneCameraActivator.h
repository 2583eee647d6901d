#pragma once
// A zone that hands the view to a cut-scene camera, which keeps facing a part of the chosen train,
// for `time` seconds; once per level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class LookAtConstraint;

class CutSceneCameraActivator : public Component {
public:
    static void Register();

    Ref<GameObject> mainCamera;
    Ref<LookAtConstraint> cutSceneCamera;
    float time = 3.0f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void BackToMainCamera();

private:
    bool once_ = false;
};
