#pragma once
// One per scene: switches the follow camera between the wide top view of a cut-scene and the
// normal view behind the train (at a "NormalCamera" zone).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;

class FlyingVehicleHitCameraControl : public Component {
public:
    static void Register();
    static inline SceneInstance<FlyingVehicleHitCameraControl> Instance;

    Ref<GameObject> mainCamera;

    void Start() override;
    void OnDestroy() override;
    void MakeTopCamera();
    void MakeNormalCamera();

private:
    // The top view is the dispatcher's topCamera, the normal one its first view anchor.
    void Point(float distance, float height, bool top);
    uint32_t listener_ = 0;
};
