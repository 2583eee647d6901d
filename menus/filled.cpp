/*
 * Runs a tick counter and an image fill side by side: each frame adds deltaTime * 60 to stratpoint
 * and deltaTime * 0.6 to the fill, until stratpoint reaches endpoint.
 */
#include "menus/filled.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"

void filled::Register() {
    ComponentRegistry::Register<filled>("filled")
        .Field("stratpoint", &filled::stratpoint)
        .Field("endpoint", &filled::endpoint)
        .Method("SetEndpoint", &filled::SetEndpoint);
}

void filled::OnEnable() {
    // Only the first child is looked at. Without a child or an Image on it, image is null and the
    // ticks run with nothing drawn.
    Transform* first = transform->childCount() > 0 ? transform->GetChild(0) : nullptr;
    image = first ? first->gameObject->GetComponent<Image>() : nullptr;
    // A bar set before it first showed starts from empty too.
    if (image && stratpoint <= 0.0f) image->SetFillAmount(0.0f);
}

void filled::OnDisable() {
    if (image) image->SetFillAmount(0.0f);
    stratpoint = 0.0f;
}

void filled::Update() {
    // Endpoint 50 takes 50 / 60 = 0.83 s, and 0.83 * 0.6 fills the bar to 0.5.
    if (stratpoint >= endpoint) return;
    stratpoint += Time::deltaTime * 60.0f;
    if (image) image->SetFillAmount(std::clamp(image->fillAmount() + Time::deltaTime * kRate, 0.0f, 1.0f));
}

void filled::SetEndpoint(int value) {
    stratpoint = 0.0f;
    endpoint = static_cast<float>(value);
    if (image) image->SetFillAmount(0.0f);
}
