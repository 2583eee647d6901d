#include "gameplay/forklift/LoadingBay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"
#include "gameplay/forklift/CarriedLoad.h"

namespace {
// Parts of one trip, as fractions of secondsPerLoad: to the car, under it, across to the train,
// over its slot, then set down (the gauge fills) while the forklift backs away.
constexpr float kReach = 0.25f, kLift = 0.35f, kCross = 0.7f, kOver = 0.8f;
constexpr float kForks = 2.2f;    // from the forklift's middle to the load on its forks
constexpr float kSide = 3.9f;     // from the line to the forklift's middle beside the train
constexpr float kGroundY = 0.4f;  // a waiting car's middle
constexpr float kInBay = 12.0f;   // along the line, from the bay's middle to the front car

float Span(float u, float from, float to) { return Mathf::Clamp01((u - from) / (to - from)); }

TrainManager* Train() {
    LevelManger* level = LevelManger::instance;
    GameObject* train = level ? level->selectPlayer.get() : nullptr;
    return train ? train->GetComponent<TrainManager>() : nullptr;
}
}  // namespace

void LoadingBay::Register() {
    ComponentRegistry::Register<LoadingBay>("LoadingBay")
        .Field("bay", &LoadingBay::bay)
        .Field("forklift", &LoadingBay::forklift)
        .Field("loads", &LoadingBay::loads)
        .Field("secondsPerLoad", &LoadingBay::secondsPerLoad)
        .Field("restSpeed", &LoadingBay::restSpeed);
}

void LoadingBay::Start() {
    if (Transform* f = forklift.get()) home_ = f->position();
    for (const Ref<GameObject>& load : loads) waiting_.push_back(load ? load->transform->position() : Vector3{});
}

bool LoadingBay::TrainAtRestInTheBay() const {
    TrainManager* train = Train();
    GameObject* zone = bay.get();
    if (!train || !zone || train->Cars.empty() || std::abs(train->Speed) > restSpeed) return false;
    // Near the zone's middle, whether or not the zone is solid now.
    Vector3 local = zone->transform->InverseTransformPoint(train->Cars[0]->transform->position());
    return std::abs(local.z) <= kInBay && std::abs(local.x) <= 3.0f;
}

void LoadingBay::Update() {
    if (done_) return;
    GameObject* zone = bay.get();
    if (!zone) {
        // The gauge is full: the bay is done and the train stays where it is.
        done_ = true;
        if (TrainManager* train = Train(); train && train->slider) train->slider->SetMaxValue(0);
        return;
    }
    auto* solid = zone->GetComponent<Collider>();
    const int count = static_cast<int>(loads.size());
    const bool working = TrainAtRestInTheBay();
    if (working) work_ = std::min(work_ + Time::deltaTime, secondsPerLoad * static_cast<float>(count));
    Place(work_);
    // The gauge fills while a car is set down, and after the last until it is full.
    float u = count > 0 ? work_ / secondsPerLoad - static_cast<float>(std::min(loaded_, count - 1)) : 1.0f;
    bool settingDown = count == 0 || loaded_ >= count || u >= kOver;
    if (solid) solid->SetEnabled(working && settingDown);
}

void LoadingBay::Place(float work) {
    TrainManager* train = Train();
    Transform* lift = forklift.get();
    if (!train || train->Cars.empty() || !lift) return;
    Transform* car = train->Cars.back()->transform;
    const int count = static_cast<int>(loads.size());
    int k = std::min(static_cast<int>(work / secondsPerLoad), count - 1);
    if (k < 0) return;
    float u = work / secondsPerLoad - static_cast<float>(k);
    GameObject* load = loads[k].get();
    auto* carried = load ? load->GetComponent<CarriedLoad>() : nullptr;
    if (!load || !carried) return;
    Vector3 slot = car->TransformPoint(carried->offset);
    Vector3 toLine = car->position() - home_;
    toLine.y = 0;
    toLine = toLine.normalized();
    Vector3 atCar = waiting_[k] - toLine * kForks;
    atCar.y = home_.y;
    Vector3 along = car->forward() * Vector3::Dot(slot - car->position(), car->forward());
    Vector3 beside = car->position() - toLine * kSide + along;
    beside.y = home_.y;
    // The forklift: out to the car, across to the train, back home.
    Vector3 at = u < kReach   ? Vector3::Lerp(home_, atCar, Span(u, 0, kReach))
                 : u < kLift  ? atCar
                 : u < kCross ? Vector3::Lerp(atCar, beside, Span(u, kLift, kCross))
                 : u < kOver  ? beside
                              : Vector3::Lerp(beside, home_, Span(u, kOver, 1));
    lift->SetPosition(at);
    if (u >= kOver && !carried->enabled()) {
        carried->SetEnabled(true);  // on the train from here, riding its car
        loaded_ = k + 1;
    }
    if (carried->enabled()) return;
    // The car on the forks: lifted, carried, raised to its slot and slid over it.
    Vector3 onForks = at + toLine * kForks;
    float height = u < kReach  ? kGroundY
                   : u < kLift ? kGroundY + 0.3f * Span(u, kReach, kLift)
                               : Mathf::Lerp(kGroundY + 0.3f, slot.y, Span(u, kLift, kCross));
    onForks.y = height;
    load->transform->SetPosition(u < kCross ? (u < kReach ? waiting_[k] : onForks)
                                            : Vector3::Lerp(onForks, slot, Span(u, kCross, kOver)));
    load->transform->SetRotation(car->rotation());
}
