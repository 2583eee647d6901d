/*
 * Start looks up the renderer, and Update scrolls its texture along the second axis, in the
 * negative direction.
 */
#include "gameplay/scenery/WaterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/serialization/ComponentRegistry.h"

void WaterAnimation::Register() {
    ComponentRegistry::Register<WaterAnimation>("WaterAnimation").Field("scrollSpeed", &WaterAnimation::scrollSpeed);
}

void WaterAnimation::Start() { rend = GetComponent<ShapeRenderer>(); }

void WaterAnimation::Update() {
    ShapeRenderer* r = rend.get();
    // At speed 0.5, 4 s gives an offset of -2. Without a renderer or material the frame is
    // skipped.
    if (Material* m = r ? r->GetInstanceMaterial() : nullptr)
        m->mainTextureOffset = {0.0f, -(Time::time * scrollSpeed)};
}
