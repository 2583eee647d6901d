#pragma once
// Controls that belong to one level (the chase's boost gauge): shown while the level's object is
// active, hidden again when it goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class LevelHud : public Component {
public:
    static void Register();

    std::vector<Ref<GameObject>> controls;

    void OnEnable() override;
    void OnDisable() override;
};
