/*
 * Keeps a load on the last car of the chosen train until something shakes it off. Start finds the
 * car, and LateUpdate copies its pose to the load each frame while measuring the speed from the
 * change in position. Release hands the load over to physics with that measured velocity, and from
 * then on LateUpdate leaves it alone.
 */
#include "gameplay/forklift/CarriedLoad.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"

namespace {
constexpr float kTeleport = 300.0f;
constexpr float kHardBraking = 5.0f;  // units per second, per second: the brake, not rolling
}  // namespace

void CarriedLoad::Register() {
    ComponentRegistry::Register<CarriedLoad>("CarriedLoad")
        .Field("offset", &CarriedLoad::offset)
        .Field("maxSpeed", &CarriedLoad::maxSpeed)
        .Method("Release", &CarriedLoad::Release);
}

void CarriedLoad::Start() {
    LevelManger* level = LevelManger::instance;
    GameObject* train = level ? level->selectPlayer.get() : nullptr;
    auto* manager = train ? train->GetComponent<TrainManager>() : nullptr;
    TrainCarManager* last = manager && !manager->Cars.empty() ? manager->Cars.back().get() : nullptr;
    if (!last) {
        Debug::LogWarning("CarriedLoad: no train car to put " + gameObject->path() + " on");
        return;
    }
    car_ = last->transform;
    // This part serves as a sign that the car is whole. If the car has no renderer to use, part_
    // stays empty and the first LateUpdate releases the load.
    if (auto* part = last->GetComponentInChildren<ShapeRenderer>())
        part_ = part->transform;
    else if (auto* model = last->GetComponentInChildren<MeshRenderer>())
        part_ = model->transform;
    transform->SetPosition(car_->TransformPoint(offset));
    transform->SetRotation(car_->rotation());
    // Measuring starts from the place on the car, so the move onto it does not count as speed.
    last_ = transform->position();
}

void CarriedLoad::LateUpdate() {
    Transform* car = car_.get();
    if (released || !car) return;
    Transform* part = part_.get();
    // Tested before the pose is copied, so the load does not follow a broken car and leaves with
    // the velocity of the frame before.
    if (!part || !part->IsChildOf(car)) {
        Release();
        return;
    }
    transform->SetPosition(car->TransformPoint(offset));
    transform->SetRotation(car->rotation());
    if (Time::deltaTime > 0) {
        velocity_ = (transform->position() - last_) / Time::deltaTime;
        float speed = velocity_.magnitude();
        // A jump no train makes (the train put back on its track): measured again from here.
        if (speed > kTeleport) {
            measured_ = false;
            speed_ = 0;
            last_ = transform->position();
            return;
        }
        // Braking hard from too high a speed: the load goes on at the speed it had and slides off.
        float decel = (speed_ - speed) / Time::deltaTime;
        // At 60 frames a second, a drop from 35 to 34.9 is a braking of 6, enough to throw the
        // load. The same drop from 25 is not, as maxSpeed is 30. Without an earlier measurement
        // there is nothing to compare.
        if (measured_ && decel > kHardBraking && speed_ > maxSpeed) {
            // Keeps the present direction but restores the speed before braking; the floor
            // prevents a division by zero.
            velocity_ = velocity_ * (speed_ / std::max(speed, 1e-3f));
            Release();
            return;
        }
        speed_ = speed;
        measured_ = true;
    }
    last_ = transform->position();
}

// Only the first call acts, so a second one cannot throw the load again.
void CarriedLoad::Release() {
    if (released) return;
    released = true;
    auto* body = GetComponent<Rigidbody>();
    if (!body) body = gameObject->AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    // Thrown off to the right, clear of the wreck (which flies up and to the left), still moving
    // with the train.
    Transform* car = car_.get();
    Vector3 side = car ? car->right() : transform->right();
    body->velocity = velocity_ * 0.7f + side * 9.0f;
    transform->SetPosition(transform->position() + Vector3{0, 0.6f, 0} + side * 1.5f);
    // An existing collider is kept. A new one takes its size and centre from the load's own shape,
    // or else from its model.
    if (!GetComponent<BoxCollider>()) {
        auto* box = gameObject->AddComponent<BoxCollider>();
        if (auto* shape = GetComponent<ShapeRenderer>()) {
            box->size = shape->size;
            box->center = shape->center;
        } else if (auto* model = GetComponent<MeshRenderer>()) {
            box->size = model->size();
            box->center = model->center();
        }
    }
}
