/*
 * Fills a loading bar over time while stratpoint counts up to endpoint at 60 units per second, so
 * an endpoint of 120 takes two seconds.
 */
#include "menus/FilledLoading.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Image.h"

void FilledLoading::Register() {
    ComponentRegistry::Register<FilledLoading>("FilledLoading")
        .Field("stratpoint", &FilledLoading::stratpoint)
        .Field("endpoint", &FilledLoading::endpoint);
}

void FilledLoading::Awake() { Time::timeScale = 1.0f; }
void FilledLoading::OnEnable() {
    // The bar's image must be on the first child; without it the count still runs.
    Transform* first = transform->childCount() > 0 ? transform->GetChild(0) : nullptr;
    image = first ? first->gameObject->GetComponent<Image>() : nullptr;
    // A bar set before it first showed starts from empty too.
    if (image && stratpoint <= 0.0f) image->SetFillAmount(0.0f);
}

void FilledLoading::OnDisable() {
    if (image) image->SetFillAmount(0.0f);
    // Restarts the count for the next showing.
    stratpoint = 0.0f;
}

void FilledLoading::Update() {
    // The count ends the filling, not the fill amount, which rises separately at kRate.
    if (stratpoint >= endpoint) return;
    stratpoint += Time::deltaTime * 60.0f;
    if (image) image->SetFillAmount(std::clamp(image->fillAmount() + Time::deltaTime * kRate, 0.0f, 1.0f));
}
