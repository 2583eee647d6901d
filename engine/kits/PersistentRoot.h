#pragma once
// Keeps its (root) object and everything below it across scene loads: a group of the objects
// that live for the whole run.
#include "engine/core/Component.h"

class PersistentRoot : public Component {
public:
    void Awake() override;
};
