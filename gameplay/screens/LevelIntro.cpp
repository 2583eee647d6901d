#include "gameplay/screens/LevelIntro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/Show.h"
#include "gameplay/objectives/ObjectiveHandler.h"

void LevelIntro::Register() {
    ComponentRegistry::Register<LevelIntro>("LevelIntro")
        .Field("Cam", &LevelIntro::Cam)
        .Field("CamDummie", &LevelIntro::CamDummie)
        .Field("DontRotate", &LevelIntro::DontRotate)
        .Field("ToEnable", &LevelIntro::ToEnable)
        .Field("delay", &LevelIntro::delay);
}

void LevelIntro::OnEnable() {
    if (DontRotate && Cam && CamDummie) Cam->transform->SetRotation(CamDummie->transform->rotation());
    for (const Ref<GameObject>& go : ToEnable) Show(go, true);
    Invoke(&LevelIntro::EndIt, delay);
}

void LevelIntro::EndIt() {
    Show(CamDummie, false);
    Show(Cam, false);
    for (const Ref<GameObject>& go : ToEnable) Show(go, false);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance) {
        objectives->InitObjeiveMech();
        objectives->Progress = 0;
    }
    Destroy(this);
}
