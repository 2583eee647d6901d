#pragma once
// The loading yard's work: while the chosen train stands still in the bay, the forklift carries
// each waiting car from the yard onto its slot on the train's last car, one after another. The
// bay's "park" zone is solid to the train only while a car is being set down (and after the last
// one until it is done), so the train's gauge fills as the cars go on, stops filling while the
// train moves, and completes with the train at rest. Once the bay is done the throttle is closed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Collider;
class GameObject;
class Transform;

class LoadingBay : public Component {
public:
    static void Register();

    Ref<GameObject> bay;                 // the "park" zone
    Ref<Transform> forklift;             // driven between its place, the cars and the train
    std::vector<Ref<GameObject>> loads;  // waiting in the yard; each with a disabled CarriedLoad
    float secondsPerLoad = 5.0f;
    float restSpeed = 0.05f;  // track units per second: the train counts as standing still below it

    void Start() override;
    void Update() override;
    // Loads on the train so far.
    int loaded() const { return loaded_; }

private:
    bool TrainAtRestInTheBay() const;
    void Place(float work);

    Vector3 home_;
    std::vector<Vector3> waiting_;
    float work_ = 0;
    int loaded_ = 0;
    bool done_ = false;
};
