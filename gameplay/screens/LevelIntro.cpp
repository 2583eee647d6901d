/*
 * Runs a timed intro: enabling the component shows the listed objects, and after `delay` seconds
 * EndIt hides them with the camera and its dummy, sets up the objectives and raises onIntroEnd.
 */
#include "gameplay/screens/LevelIntro.h"

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/FloatText.h"
#include "gameplay/objectives/ObjectiveHandler.h"

void LevelIntro::Register() {
    ComponentRegistry::Register<LevelIntro>("LevelIntro")
        .Field("Cam", &LevelIntro::Cam)
        .Field("CamDummie", &LevelIntro::CamDummie)
        .Field("DontRotate", &LevelIntro::DontRotate)
        .Field("ToEnable", &LevelIntro::ToEnable)
        .Field("delay", &LevelIntro::delay)
        .Field("onIntroEnd", &LevelIntro::onIntroEnd);
}

void LevelIntro::OnEnable() {
    // With DontRotate set, the camera copies the dummy's rotation once, here, and does not follow
    // it later.
    if (DontRotate && Cam && CamDummie) Cam->transform->SetRotation(CamDummie->transform->rotation());
    for (const Ref<GameObject>& go : ToEnable) Show(go, true);
    Debug::Log("Level intro: " + FloatText(delay) + " s");
    Invoke(&LevelIntro::EndIt, delay);
}

void LevelIntro::EndIt() {
    Show(CamDummie, false);
    Show(Cam, false);
    for (const Ref<GameObject>& go : ToEnable) Show(go, false);
    if (ObjectiveHandler* objectives = ObjectiveHandler::instance) {
        objectives->InitObjeiveMech();
        // Zeroed after the set-up call, so whatever progress that call leaves is overwritten.
        objectives->Progress = 0;
    }
    Debug::Log("Level intro over: objectives started");
    // Listeners run with the objectives already set up and before this component is destroyed.
    onIntroEnd.Invoke();
    Destroy(this);
}
