#include "gameplay/forklift/CarriedLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/driving/TrainManager.h"

void CarriedLoad::Register() {
    ComponentRegistry::Register<CarriedLoad>("CarriedLoad").Field("offset", &CarriedLoad::offset);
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
    transform->SetParent(last->transform, false);
    transform->localPosition = offset;
    transform->localRotation = Quaternion::identity();
}
