// What the shipped levels carry besides their devices: every level root is marked as a level
// template, the track-side items as level items, and the coins turn as they wait.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "gameplay/driving/LevelData.h"
#include "gameplay/driving/TrainCarManager.h"
#include "gameplay/screens/LevelItems.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

using namespace scene_checks;

TEST(LevelMarkers, LevelsAreTemplatesTheirItemsAreMarkedAndCoinsSpin) {
    GameplayScene s;
    ASSERT_TRUE(s.Load(3)) << s.error;
    s.h.Step();  // the first frame: the level controller activates, and so builds, its level
    for (int n = 1; n <= 20; ++n) {
        GameObject* level = Find("Level" + std::to_string(n));
        ASSERT_NE(level, nullptr) << n;
        EXPECT_NE(level->GetComponent<LevelData>(), nullptr) << "level " << n;
    }
    // Level 3 has every kind of device; each is a marked level item, the track and scenery are not.
    int items = 0;
    for (const char* zone : {"station", "limit40_110", "coin240", "checkpoint0"}) {
        GameObject* go = nullptr;
        for (GameObject* o : AllGameObjects())
            if (o->name == zone && o->path().rfind("Level3/", 0) == 0) go = o;
        ASSERT_NE(go, nullptr) << zone;
        EXPECT_NE(go->GetComponent<LevelItems>(), nullptr) << zone;
    }
    for (GameObject* o : AllGameObjects())
        if (o->path().rfind("Level3/", 0) == 0 && o->GetComponent<LevelItems>()) ++items;
    EXPECT_GE(items, 12);
    EXPECT_EQ(Find("Level3/tracks/main")->GetComponent<LevelItems>(), nullptr);

    // A coin turns about the vertical at 100 degrees a second, keeping its tilt.
    GameObject* spin = Find("Level3/zones/coin240/spin");
    ASSERT_NE(spin, nullptr);
    s.h.Step();
    const Vector3 before = spin->transform->eulerAngles();
    s.h.StepSeconds(0.5f);
    const Vector3 after = spin->transform->eulerAngles();
    EXPECT_NEAR(std::fmod(after.y - before.y + 360.0f, 360.0f), 50.0f, 1.0f);
    EXPECT_NEAR(after.x, before.x, 0.01f);
}

// The gate that finishes a level's objective bursts its sparks as the train passes it, and not before:
// a gate on the main line, one on a branch and the last checkpoint of a chain.
TEST(LevelMarkers, TheObjectiveGateLightsItsFinishEffectWhenPassed) {
    for (auto [level, gate] : {std::pair{1, "objectiveGate"}, {2, "objectiveGate"}, {3, "checkpoint2"}}) {
        SCOPED_TRACE(level);
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        s.h.Step();
        GameObject* effect = Find("Level" + std::to_string(level) + "/zones/" + gate + "/finishEffect");
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->activeSelf());
        GameObject* zone = effect->transform->parent()->gameObject;
        float gap = -1;  // from the front car to the gate when the sparks come
        s.Drive(20000, [&] {
            if (effect->activeSelf())
                gap =
                    (GameplayScene::Train()->Cars[0]->transform->position() - zone->transform->position()).magnitude();
            return effect->activeSelf() || LevelWon() || LevelLost();
        });
        ASSERT_TRUE(effect->activeSelf());
        EXPECT_LT(gap, 25.0f);
    }
}
