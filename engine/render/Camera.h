#pragma once
// A view into the scene. The renderer draws from the active camera: the enabled camera on an
// active object with the highest depth (the first one found wins a tie).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    // 0..1: how fast the ground runs past this view. The renderer lets fine repeating detail on the
    // ground near the camera run together by this much (0: drawn sharp).
    float motionSmear = 0.0f;

    // The active camera, or nullptr when no enabled camera is on an active object.
    static Camera* main();
    // Every live camera, enabled or not, in creation order.
    static const std::vector<Camera*>& allCameras();
};
