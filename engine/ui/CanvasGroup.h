#pragma once
// Fades and gates a whole UI subtree: the alpha multiplies every graphic below, and a group that
// is not interactable (or does not block raycasts) switches that off for everything below, until
// a group that ignores its parents.
#include "engine/core/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // used clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on the object and above it.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};
