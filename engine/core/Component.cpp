#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!gameObject || !gameObject->activeInHierarchy() || Engine::loading || destroying_) return;
    if (on) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        if (enabled_) Engine::Enable(this);
    } else if (awoken) {
        Engine::Disable(this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject && gameObject->activeInHierarchy(); }

const std::string& Component::tag() const { return gameObject->tag; }

bool Component::CompareTag(std::string_view t) const { return gameObject->tag == t; }

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + (gameObject ? gameObject->name : std::string("?")) +
                          "' is inactive");
        return {};
    }
    return Routines::Start(std::move(routine), id());
}
