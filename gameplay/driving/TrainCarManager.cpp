/*
 * Moves one car along the track with three movers, the body and a bogie on either side of it.
 * TrainManager calls setup to hand over the track and then SetPosition to place the car. After
 * that Update copies the train's speed to the movers each frame, and LateUpdate corrects the
 * bogies' distance from the body. Junctions are taken per mover, through the control-point event.
 */
#include "gameplay/driving/TrainCarManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/TrainManager.h"

void TrainCarManager::Register() {
    ComponentRegistry::Register<TrainCarManager>("TrainCarManager")
        .Field("Waggon", &TrainCarManager::Waggon)
        .Field("FrontAxis", &TrainCarManager::FrontAxis)
        .Field("BackAxis", &TrainCarManager::BackAxis)
        .Field("mTrain", &TrainCarManager::mTrain)
        .Property("Position", &TrainCarManager::Position, &TrainCarManager::SetPosition)
        .Method("setup", &TrainCarManager::setup);
}

float TrainCarManager::Position() const { return Waggon ? Waggon->distance() : 0.0f; }

void TrainCarManager::SetPosition(float p) {
    // When the body is already at p the bogies are left alone too; LateUpdate deals with their
    // drift.
    if (!Waggon || p == Waggon->distance()) return;
    float half = mTrain ? mTrain->AxisDistance / 2.0f : 0.0f;
    setPos(Waggon, p);
    // With an AxisDistance of 4 and p at 10, the front bogie goes to 12 and the back one to 8.
    setPos(FrontAxis, p + half);
    setPos(BackAxis, p - half);
}

void TrainCarManager::setup() {
    mTrain = GetComponentInParent<TrainManager>(true);
    // The train may not have its track yet; TrainManager runs setup again once it does.
    if (!mTrain || !mTrain->Spline) return;
    for (SplineMover* m : {Waggon.get(), FrontAxis.get(), BackAxis.get()})
        setController(m, mTrain->Spline, mTrain->Speed);
}

void TrainCarManager::setPos(SplineMover* mover, float pos) {
    if (!mover) return;
    // A playing mover is moved directly. One that is not playing gets a start position instead,
    // marked as a distance so that it is not read as a fraction of the track.
    if (mover->isPlaying()) {
        mover->SetDistance(pos);
    } else {
        mover->startIsFraction = false;
        mover->startPosition = pos;
    }
}

void TrainCarManager::setController(SplineMover* mover, SplineTrack* spline, float speed) {
    if (!mover) return;
    mover->track = spline;
    mover->speed = speed;
    // Set-up runs several times; the junction handler joins each mover's event once. The
    // toolkit's own end handler (followConnectionAtEnd) is always on.
    for (const auto& id : hooked_)
        if (id == mover->id()) return;
    mover->onControlPointReached.AddListener([this](SplineMoverEventArgs& e) { OnCPReached(e); }, this);
    hooked_.push_back(mover->id());
}

void TrainCarManager::OnCPReached(SplineMoverEventArgs& e) {
    if (!e.controlPoint) return;
    auto* junction = e.controlPoint->GetComponent<MDJunctionControl>();
    // Without a junction switched on, the event is left unchanged and the mover carries on as it
    // would anyway.
    if (!junction || !junction->UseJunction) return;
    SplineConnection* connection = e.controlPoint->connection;
    if (!connection) return;
    if (SplineControlPoint* other = connection->FirstOther(e.controlPoint))
        e.ContinueFrom(other, ConnectionHeading::Automatic);
}

void TrainCarManager::Update() {
    if (!mTrain || !mTrain->Spline) return;
    for (SplineMover* m : {Waggon.get(), FrontAxis.get(), BackAxis.get()})
        if (m) m->speed = mTrain->Speed;
}

void TrainCarManager::LateUpdate() {
    // Put the bogies back at half the axle distance around the body when they drifted.
    if (!mTrain || !FrontAxis || !BackAxis || !Waggon) return;
    // Distances compare only along one track, so nothing is corrected while the bogies are on
    // different tracks, as in the middle of a junction, or while the front one has the smaller
    // fraction.
    if (FrontAxis->track.get() != BackAxis->track.get() || FrontAxis->fraction() <= BackAxis->fraction()) return;
    float c = Waggon->distance(), f = FrontAxis->distance(), b = BackAxis->distance();
    float half = mTrain->AxisDistance / 2.0f;
    if (std::fabs(std::fabs(f - b) - mTrain->AxisDistance) >= mTrain->Limit) {
        // Both arguments are offsets from the present place. With the body at 50, half at 2 and
        // the bogies at 53 and 48, the front moves by -1 to 52 and the back by 0.
        FrontAxis->Warp(c + half - f);
        BackAxis->Warp(c - b - half);
    }
}
