#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {
// Cameras register themselves on construction so finding the main one never walks the scene.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!c->gameObject || c->gameObject->isDestroying() || !c->isActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }
