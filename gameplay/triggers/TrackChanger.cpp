/*
 * Only data: TriggerObject copies the junction and the arrow value to GameHandler when the train
 * enters the zone.
 */
#include "gameplay/triggers/TrackChanger.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void TrackChanger::Register() {
    ComponentRegistry::Register<TrackChanger>("TrackChanger")
        .Field("trackChangerObject", &TrackChanger::trackChangerObject)
        .Field("junctionValue", &TrackChanger::junctionValue);
}
