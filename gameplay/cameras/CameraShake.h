#pragma once
// The boost pull-back: while a boost plays (4 s from each enable) the kit's chase camera backs off
// to 8, then closes in again, the flames go out and the component switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;
class VehicleCamera;

class CameraShake : public Component {
public:
    static void Register();

    Ref<Transform> camTransform;
    float shakeDuration = 0.0f;
    float decreaseFactor = 1.0f;
    Ref<VehicleCamera> rccCamera;
    Vector3 originalPos;
    Ref<GameObject> nosEffect;
    Ref<GameObject> airEffect;
    bool isOnce = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void GetNos();
    void DisableScript();
};
