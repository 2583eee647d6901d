/*
 * Start looks up the renderer once, and Update moves its material's texture offset every frame.
 */
#include "gameplay/scenery/Aniamtion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/serialization/ComponentRegistry.h"

void Aniamtion::Register() {
    ComponentRegistry::Register<Aniamtion>("Aniamtion").Field("scrollSpeed", &Aniamtion::scrollSpeed);
}

void Aniamtion::Start() { rend = GetComponent<ShapeRenderer>(); }

void Aniamtion::Update() {
    ShapeRenderer* r = rend.get();
    // The offset comes from total time, not a running sum: at speed 0.5, 3 s gives 1.5.
    if (Material* m = r ? r->GetInstanceMaterial() : nullptr) m->mainTextureOffset = {Time::time * scrollSpeed, 0.0f};
}
