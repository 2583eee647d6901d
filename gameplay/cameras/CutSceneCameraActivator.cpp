/*
 * Start aims the cut-scene camera's constraint at a part of the train, entering the zone swaps the
 * two views, and a timer calls BackToMainCamera to swap them back. The train is read from
 * GameHandler::Instance, which GameHandler sets in its own Start, so that has to run first for the
 * aim to be set.
 */
#include "gameplay/cameras/CutSceneCameraActivator.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/kits/LookAtConstraint.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/triggers/TriggerObject.h"

void CutSceneCameraActivator::Register() {
    ComponentRegistry::Register<CutSceneCameraActivator>("CutSceneCameraActivator")
        .Field("mainCamera", &CutSceneCameraActivator::mainCamera)
        .Field("cutSceneCamera", &CutSceneCameraActivator::cutSceneCamera)
        .Field("time", &CutSceneCameraActivator::time)
        .Method("BackToMainCamera", &CutSceneCameraActivator::BackToMainCamera);
}

void CutSceneCameraActivator::Start() {
    LookAtConstraint* look = cutSceneCamera.get();
    GameHandler* cab = GameHandler::Instance;
    GameObject* train = cab ? cab->selectedPlayer.get() : nullptr;
    if (!look || !train) return;
    // Child 2 of child 1 of the train: a part of the loco the camera keeps in frame.
    Transform* part = nullptr;
    if (train->transform->childCount() > 1) {
        Transform* c1 = train->transform->GetChild(1);
        if (c1->childCount() > 2) part = c1->GetChild(2);
    }
    if (!part) return;
    look->SetSources({{part, 1.0f}});
    look->constraintActive = true;
}

// The flag is set before the swap, so a second player collider entering during the shot cannot
// queue another return. With `time` at 3, entering at 10 s brings the main view back at 13 s.
void CutSceneCameraActivator::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::Player) || once_) return;
    once_ = true;
    if (LookAtConstraint* look = cutSceneCamera.get()) look->gameObject->SetActive(true);
    if (mainCamera) mainCamera->SetActive(false);
    Invoke(&CutSceneCameraActivator::BackToMainCamera, time);
}

// It only sets fixed states, so calling it by its registered name before the timer runs out does
// no harm.
void CutSceneCameraActivator::BackToMainCamera() {
    if (mainCamera) mainCamera->SetActive(true);
    if (TriggerObject* t = TriggerObject::Instance; t && t->gameplayCanvas) t->gameplayCanvas->SetActive(true);
    if (LookAtConstraint* look = cutSceneCamera.get()) look->gameObject->SetActive(false);
}
