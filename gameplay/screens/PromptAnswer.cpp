/*
 * Maps a press of Enter to the cab control whose prompt object is currently visible. Update picks
 * one prompt per press and calls the matching GameHandler method; for the junction prompt it asks
 * DriveGuide::Ahead for the zone and SafeArrow for the side. Braking is the one answer that lasts,
 * so braking_ remembers it until Enter is released or the component is disabled.
 */
#include "gameplay/screens/PromptAnswer.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/screens/DriveGuide.h"
#include "gameplay/triggers/TrackChanger.h"

void PromptAnswer::Register() {
    ComponentRegistry::Register<PromptAnswer>("PromptAnswer")
        .Field("cab", &PromptAnswer::cab)
        .Field("throttleStep", &PromptAnswer::throttleStep);
}

namespace {
// A prompt counts as up when it and its parents are active.
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

// The sign of junctionValue gives the branch's side, with 0 counted as left. For a value of 1 the
// answer is 1, or -1 if a fail zone lies near the branch.
int PromptAnswer::SafeArrow(const TrackChanger& changer) {
    int branch = changer.junctionValue > 0 ? 1 : -1;
    auto* point = changer.trackChangerObject ? changer.trackChangerObject->GetComponent<SplineControlPoint>() : nullptr;
    SplineControlPoint* other = point && point->connection ? point->connection->FirstOther(point) : nullptr;
    SplineTrack* track = other ? other->track() : nullptr;
    // Without a connected track there is nothing to check, so the branch's own side is returned.
    if (!track) return branch;
    // A fail zone stands on the branch when the branch passes within a few units of it.
    constexpr float kStep = 4.0f, kNear = 6.0f;
    // Walks the branch in steps of 4 units. Between two samples a point on the track is at most
    // about 2 units from one of them, well inside the radius of 6, so a zone on the line is not
    // stepped over.
    for (GameObject* zone : GameObject::FindGameObjectsWithTag(Tags::Failed)) {
        Vector3 at = zone->transform->position();
        for (float d = 0; d <= track->length(); d += kStep)
            if ((track->PositionAtDistance(d) - at).magnitude() < kNear) return -branch;
    }
    return branch;
}

// The Enter that closed a screen and brought the cab back is that screen's, not a prompt's.
void PromptAnswer::OnEnable() { enabledFrame_ = Time::frameCount; }

// Lets go of a brake still held by Enter; with Update no longer running, the release would
// otherwise go unnoticed.
void PromptAnswer::OnDisable() {
    GameHandler* c = cab ? cab.get() : GameHandler::Instance.get();
    if (braking_ && c) c->breakeUp();
    braking_ = false;
}

void PromptAnswer::Update() {
    GameHandler* c = cab ? cab.get() : GameHandler::Instance.get();
    if (!c) return;
    // Comes before the key-down test, so the brake is released even in frames without a new press.
    if (braking_ && !Input::GetKey(KeyCode::Return)) {
        braking_ = false;
        c->breakeUp();
    }
    if (!Input::GetKeyDown(KeyCode::Return) || Time::frameCount == enabledFrame_) return;
    const bool answering =
        Up(c->hand1) || Up(c->hand2) || Up(c->hand3) || Up(c->hand3New) || Up(c->hand4) || Up(c->hand5) || Up(c->hand6);
    // The key is claimed just when a prompt is up; otherwise Enter stays free for other controls.
    if (answering) KeyShortcut::Use(KeyCode::Return);  // the answer alone: no other control takes it
    // If several prompts are up, this order decides: brake first, throttle last.
    if (Up(c->hand3) || Up(c->hand3New)) {
        c->breakeDown();
        braking_ = true;
    } else if (Up(c->hand6)) {
        c->OnRightArrowPressed();
    } else if (Up(c->hand2)) {
        // The arrow that takes the junction ahead; the left one when none is in sight.
        GameObject* zone = nullptr;
        // With no train or no junction in range `zone` stays null, and the left arrow is pressed
        // below.
        if (TrainManager* train = c->train()) DriveGuide::Ahead(train, Tags::ChangeTrack, &zone);
        auto* changer = zone ? zone->GetComponent<TrackChanger>() : nullptr;
        (changer && SafeArrow(*changer) > 0) ? c->OnRightArrowPressed() : c->OnLeftArrowPressed();
    } else if (Up(c->hand4)) {
        c->ChangeCamera();
    } else if (Up(c->hand5)) {
        c->PlayTrainHorn();
    } else if (Up(c->hand1) && c->sliderSpeed) {
        c->sliderSpeed->SetValue(c->sliderSpeed->value() + throttleStep);
    }
}
