#pragma once
// A short camera intro at the start of a level; when it ends it starts the objectives and removes
// itself so it never runs again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Camera;
class GameObject;

class LevelIntro : public Component {
public:
    static void Register();

    Ref<Camera> Cam;
    Ref<GameObject> CamDummie;
    bool DontRotate = false;
    std::vector<Ref<GameObject>> ToEnable;
    float delay = 0.0f;
    // Raised when the intro has handed over to the objectives (the scene shows the mission
    // statement from here).
    Event<> onIntroEnd;

    void OnEnable() override;
    void EndIt();
};
