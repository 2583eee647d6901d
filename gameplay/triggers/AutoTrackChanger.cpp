/*
 * Switches one junction to its branch at the start of the level, by setting UseJunction on the
 * MDJunctionControl of the named object.
 */
#include "gameplay/triggers/AutoTrackChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/MDJunctionControl.h"

void AutoTrackChanger::Register() {
    ComponentRegistry::Register<AutoTrackChanger>("AutoTrackChanger")
        .Field("trackChangerObject", &AutoTrackChanger::trackChangerObject)
        .Field("junctionValue", &AutoTrackChanger::junctionValue);
}

void AutoTrackChanger::Start() {
    // An unset object and one without MDJunctionControl both give null here, so either case ends
    // in the warning below.
    auto* junction = trackChangerObject ? trackChangerObject->GetComponent<MDJunctionControl>() : nullptr;
    if (!junction) {
        Debug::LogWarning("AutoTrackChanger: " + gameObject->path() + " names no junction");
        return;
    }
    junction->UseJunction = true;
}
