#pragma once
// Scrolls the object's own copy of its texture sideways: belts, signs, waves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ShapeRenderer;

class Aniamtion : public Component {
public:
    static void Register();

    float scrollSpeed = 0.5f;
    Ref<ShapeRenderer> rend;

    void Start() override;
    void Update() override;
};
