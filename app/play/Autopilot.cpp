#include "app/play/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/screens/PromptAnswer.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/ChangeSpeedLimit.h"
#include "gameplay/triggers/SignalEnd.h"
#include "gameplay/triggers/SignalManager.h"
#include "gameplay/triggers/TrackChanger.h"
#include "gameplay/triggers/TriggerObject.h"

namespace {
constexpr float kCruise = 24.0f;    // read-out 24/25 of the limit once the displayed limit settles
constexpr float kCreep = 3.0f;      // under 5: stops at the station, passes hurdles
constexpr float kSlowDown = 45.0f;  // units before a hurdle or the station to start braking
constexpr float kLookAhead = 80.0f;
constexpr float kReadingSeconds = 1.0f;  // real time a shown mission statement is read before OK

Vector3 Front(TrainManager* t) {
    if (!t->Cars.empty() && t->Cars.front() && t->Cars.front()->FrontAxis)
        return t->Cars.front()->FrontAxis->transform->position();
    return t->transform->position();
}
Vector3 Heading(TrainManager* t) {
    if (!t->Cars.empty() && t->Cars.front() && t->Cars.front()->FrontAxis)
        return t->Cars.front()->FrontAxis->transform->forward();
    return t->transform->forward();
}
}  // namespace

int Autopilot::SafeArrow(const TrackChanger& changer) { return PromptAnswer::SafeArrow(changer); }

void Autopilot::Hands::Throttle(GameHandler* cab, float value) {
    if (!cab->sliderSpeed) return;
    if (std::fabs(cab->sliderSpeed->value() - value) > 0.05f) cab->sliderSpeed->SetValue(value);
}
void Autopilot::Hands::Brake(GameHandler* cab, bool on) { on ? cab->breakeDown() : cab->breakeUp(); }
void Autopilot::Hands::Arrow(GameHandler* cab, int arrow) {
    arrow > 0 ? cab->OnRightArrowPressed() : cab->OnLeftArrowPressed();
}
void Autopilot::Hands::Camera(GameHandler* cab) { cab->ChangeCamera(); }
void Autopilot::Hands::Horn(GameHandler* cab) { cab->PlayTrainHorn(); }
void Autopilot::Hands::Ok(Button* ok) { ok->Click(); }

Autopilot::Hands& Autopilot::InUse() {
    static Hands direct;
    return hands ? *hands : direct;
}

void Autopilot::Press(GameHandler* cab, int arrow) { InUse().Arrow(cab, arrow); }

float Autopilot::Ahead(std::string_view tag, GameObject** zone) const {
    if (!train_) return -1;
    Vector3 front = Front(train_), heading = Heading(train_);
    float best = -1;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
        Vector3 d = go->transform->position() - front;
        float along = Vector3::Dot(d, heading);
        float side = (d - heading * along).magnitude();
        if (along < -2.0f || side > 30.0f) continue;  // behind us, or on another line
        float dist = std::max(0.0f, along);
        if (best < 0 || dist < best) {
            best = dist;
            if (zone) *zone = go;
        }
    }
    return best;
}

void Autopilot::SetThrottle(GameHandler* cab, float value) { InUse().Throttle(cab, value); }

void Autopilot::Brake(GameHandler* cab, bool on) {
    if (on == braking_) return;
    braking_ = on;
    InUse().Brake(cab, on);
}

void Autopilot::AnswerPrompts(GameHandler* cab) {
    auto showing = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
    if (showing(cab->hand6)) Press(cab, 1);
    if (showing(cab->hand2)) {
        // The safe way at the junction ahead, if there is one, else the left arrow.
        GameObject* zone = nullptr;
        Ahead(Tags::ChangeTrack, &zone);
        auto* changer = zone ? zone->GetComponent<TrackChanger>() : nullptr;
        Press(cab, changer ? SafeArrow(*changer) : -1);
    }
    if (showing(cab->hand3) || showing(cab->hand3New)) {
        Brake(cab, false);
        Brake(cab, true);
        promptBrakeUntil_ = Time::time + 1.0f;
    }
    if (showing(cab->hand4) && !cab->IsInvoking(&GameHandler::Make4Disable)) InUse().Camera(cab);
    if (showing(cab->hand5) && !cab->IsInvoking(&GameHandler::Hand5Disable)) InUse().Horn(cab);
}

void Autopilot::DismissStatement() {
    UIManagerObject* ui = UIManagerObject::instance;
    if (!ui || !ui->ObjectivePanel || !ui->ObjectivePanel->activeInHierarchy()) {
        statementSince_ = -1.0f;
        return;
    }
    if (statementSince_ < 0) statementSince_ = Time::unscaledTime;
    if (Time::unscaledTime - statementSince_ < kReadingSeconds) return;
    // Its OK button, as a player presses it.
    if (auto* ok = ui->ObjectivePanel->GetComponentInChildren<Button>()) InUse().Ok(ok);
}

void Autopilot::Drive() {
    DismissStatement();
    GameHandler* cab = GameHandler::Instance;
    LevelManger* lm = LevelManger::instance;
    if (!cab || !lm || !lm->selectPlayer) return;
    train_ = lm->selectPlayer->GetComponent<TrainManager>();
    if (!train_) return;
    AnswerPrompts(cab);
    if (Time::timeScale == 0.0f) return;  // a prompt or a screen holds the game

    // Junction zones: choose the safe arrow before the zone applies it. Kept lit while the zone is
    // near, since a choice lapses (30 s, or 3 s after a junction prompt).
    GameObject* junction = nullptr;
    float junctionAt = Ahead(Tags::ChangeTrack, &junction);
    if (junction && junctionAt >= 0 && junctionAt < kLookAhead) {
        if (auto* changer = junction->GetComponent<TrackChanger>()) {
            if (junction != junction_.get()) junction_ = junction, arrow_ = SafeArrow(*changer);
            bool lit = arrow_ > 0 ? cab->isRightHighlighted : cab->isLeftHighlighted;
            if (!lit) Press(cab, arrow_);
        }
    }

    float station = Ahead(Tags::Finish);
    float hurdle = Ahead(Tags::Hardel);
    // A loading bay: creep in and wait there until it is done (the bay goes when its gauge fills).
    GameObject* bayZone = nullptr;
    float bay = Ahead(Tags::Park, &bayZone);
    if (bayZone) bay_ = bayZone;
    if (sawBay_ && !bay_) stopped_ = true;
    sawBay_ = static_cast<bool>(bay_);
    // Once the level has ended (station stop, crash, fail zone) the train is held.
    if (auto* trigger = train_->GetComponent<TriggerObject>(); trigger && !trigger->IsOnce) stopped_ = true;

    // The speed we want: under the displayed and the coming limits.
    float shown = static_cast<float>(std::max(lm->CurrentLimit, 1));
    float cruise = kCruise * pace;
    float want = cruise * static_cast<float>(lm->SpeedLimit) / shown;
    GameObject* board = nullptr;
    float boardAt = Ahead(Tags::SpeedLimit, &board);
    if (board && boardAt >= 0 && boardAt < kLookAhead)
        if (auto* b = board->GetComponent<ChangeSpeedLimit>(); b && b->limit < lm->SpeedLimit)
            want = std::min(want, cruise * static_cast<float>(b->limit) / shown);
    // The brake needs room in proportion to the square of the speed (about 48 units from 24: the
    // throttle falls 0.2 a frame and the speed follows it at 0.8 a second). Above 24 the train is
    // still gaining speed after a higher board when the brake goes on: more room (from 28 it only
    // just made a hurdle).
    float speed = train_->Speed;
    float slowDown = std::max(kSlowDown, 0.09f * speed * speed + 12.0f + 8.0f * std::max(0.0f, speed - 24.0f));
    if ((station >= 0 && station < slowDown) || (hurdle >= 0 && hurdle < slowDown) || (bay >= 0 && bay < slowDown))
        want = std::min(want, kCreep);
    // At the bay: brake to a stand and wait there (the loading only goes on while it stands).
    bool inBay = false;
    if (GameObject* b = bay_.get()) {
        float along = Vector3::Dot(b->transform->position() - Front(train_), Heading(train_));
        inBay = along < 6.0f && along > -10.0f;
    }
    if (inBay) want = 0.0f;
    GameObject* stopLine = nullptr;
    float stopAt = Ahead(Tags::SignalEnd, &stopLine);
    if (stopLine && stopAt >= 0 && stopAt < slowDown)
        if (auto* line = stopLine->GetComponent<SignalEnd>(); line && line->manger && line->manger->isRed)
            want = stopAt < 15.0f ? 0.0f : std::min(want, kCreep);
    if (stopped_) want = 0.0f;

    bool promptBrake = Time::time < promptBrakeUntil_;
    bool needBrake = promptBrake || stopped_ || inBay || train_->Speed > want + 1.0f;
    Brake(cab, needBrake);
    if (!needBrake) SetThrottle(cab, want);
}
