/*
 * Maps the two fields to the names used in serialized data.
 */
#include "gameplay/objectives/AssociatedObject.h"

#include "engine/serialization/ComponentRegistry.h"

void AssociatedObject::Fields(RecordRegistrar<AssociatedObject>& r) {
    r.Field("DisableOnNext", &AssociatedObject::DisableOnNext).Field("AObject", &AssociatedObject::AObject);
}
