#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/runner/GameComponents.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/EngineComponents.h"

namespace {

// Registered types that no generated scene, prefab or level names, and why. Everything else a scene
// may name must be placed somewhere a player meets it.
const std::map<std::string, std::string> kUnplaced = {
    // Made by code or by the loaders, never written in a file.
    {"Collider", "abstract: the box and sphere colliders are what files name"},
    {"Graphic", "abstract: images and texts are what files name"},
    {"Selectable", "abstract: buttons and sliders are what files name"},
    {"SplineControlPoint", "made by the level loader for every point of a track"},
    {"SplineConnection", "made by the level loader for every junction"},
    {"Terrain", "made by ChangeEnviroment from its terrain data"},
    {"MeshExplosion", "added by MeshExplosion::Explode to the pieces of a vehicle that is hit"},
    {"Skybox", "added by ChangeEnviroment to its camera; the shipped sky is the scenes' render settings"},
    {"SphereCollider", "every shipped trigger is a box; kept for hand-written scenes"},
    {"CanvasGroup", "no shipped screen fades as a group; kept for hand-written scenes"},
    // Game components left out on purpose.
    {"AdsManager_", "no behaviour: an empty marker of the ad set-up"},
    {"Test_AdsCaller", "no behaviour: its only operation is empty"},
    {"DestroyBannerOnenable", "no behaviour: an empty marker of the ad set-up"},
    {"DestroyAdsLoadPannel",
     "on the run-long interstitial loading panel it would remove that panel for good 0.3 s "
     "after the first ad; the panel's bar already hides it as the ad comes"},
    {"CameraRotate",
     "the drag orbit camera; the station stop circles the train with the kit's orbit camera, as "
     "the trigger dispatch is to, and no other view is dragged"},
    {"CollectionCheck", "a contact logger for finding where props meet; in a scene it only writes log lines"},
    {"OffAllSounds", "silences its sources for good; no shipped object has sources a player should never hear again"},
    {"LevelSpawningManager",
     "a second level chooser: beside LevelManger it would add a second copy of the level and turn a stored "
     "level 20 into 1; the levels reach into the gameplay scene's screens, so no other scene can hold them"},
    {"SplashManager", "the splash uses SceneSwitch_Lumo, which tells the menu it was entered from the splash"},
};

// The types of every entry of every component list: an object's "components", a junction's
// "pointComponents" (a field may be called "type" too, so nothing else counts).
void CollectTypes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const char* key : {"components", "pointComponents"})
            if (auto list = j.find(key); list != j.end() && list->is_array())
                for (const auto& c : *list)
                    if (c.is_object() && c.contains("type") && c["type"].is_string())
                        out.insert(c["type"].get<std::string>());
        for (const auto& [key, value] : j.items()) CollectTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectTypes(value, out);
    }
}

// Every component type named by the generated assets (the hand-written demo scene left out).
std::set<std::string> PlacedTypes() {
    std::set<std::string> placed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(JX_SOURCE_DIR "/assets")) {
        const auto& path = entry.path();
        if (path.extension() != ".json" || path.filename() == "Demo.json") continue;
        std::ifstream in(path);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << path;
        CollectTypes(j, placed);
    }
    return placed;
}

}  // namespace

TEST(ShippedComponents, EveryRegisteredTypeIsPlacedOrHasAReason) {
    RegisterEngineComponents();
    RegisterGameComponents();
    const std::set<std::string> placed = PlacedTypes();
    ASSERT_TRUE(placed.count("LevelManger"));  // the walk found the gameplay scene
    for (const ComponentType* t : ComponentRegistry::Types()) {
        const bool isPlaced = placed.count(t->name) > 0;
        const bool excused = kUnplaced.count(t->name) > 0;
        EXPECT_TRUE(isPlaced || excused) << t->name << " is registered but no shipped scene, prefab or level places it";
        EXPECT_FALSE(isPlaced && excused)
            << t->name << " is placed now: take it off kUnplaced in tests/scripts/ShippedComponentsTest.cpp";
    }
    for (const auto& [name, reason] : kUnplaced)
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name << " is not a registered type any more";
}
