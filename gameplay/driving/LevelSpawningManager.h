#pragma once
// A simpler level chooser that creates the stored level from a list of level templates.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LevelData;

class LevelSpawningManager : public Component {
public:
    static void Register();
    std::vector<Ref<LevelData>> levels;
    void Start() override;
    void CreateLevel();
    void Replay();
};
