#pragma once
// An orbit camera under the pointer: drag to turn, scroll (or Alt+Ctrl middle drag) to zoom; left
// alone it starts to spin slowly round its target. The steps use fixed 0.02 factors per frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

class CameraRotate : public Component {
public:
    static void Register();

    Ref<Transform> targetObject;
    Vector3 targetOffset;
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    float rotateOnOff = 1.0f;

    float xDeg = 0, yDeg = 0;
    float currentDistance = 0, desiredDistance = 0;
    Quaternion currentRotation, desiredRotation, rotation;
    Vector3 position;
    float idleTimer = 0, idleSmooth = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void Init();
    static float ClampAngle(float angle, float min, float max);
};
