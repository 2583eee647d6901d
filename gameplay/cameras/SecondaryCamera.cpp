/*
 * Awake starts one coroutine that sets normal game speed, hides the controls, waits, shows them
 * again and ends by switching off its own object.
 */
#include "gameplay/cameras/SecondaryCamera.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kIntroSeconds = 6.0f;
}

void SecondaryCamera::Register() { ComponentRegistry::Register<SecondaryCamera>("SecondaryCamera"); }

void SecondaryCamera::Awake() { StartCoroutine(Intro()); }

Routine SecondaryCamera::Intro() {
    Time::timeScale = 1.0f;
    GameObject* canvas = GameObject::FindWithTag(Tags::MainCanvas);
    // The controls are the canvas's first child, so the order of its children matters; without
    // one, the intro still runs.
    Ref<GameObject> controls =
        canvas && canvas->transform->childCount() > 0 ? canvas->transform->GetChild(0)->gameObject : nullptr;
    if (controls) controls->SetActive(false);
    co_await WaitForSeconds{kIntroSeconds};
    if (controls) controls->SetActive(true);
    gameObject->SetActive(false);
}
