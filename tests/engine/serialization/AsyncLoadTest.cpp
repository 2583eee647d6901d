#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/SceneLoader.h"
#include "tests/support/Harness.h"

// An asynchronous load reads its scene's files ahead on a worker (the scene, its prefabs, the
// prefabs those name) and builds from what it read: the files may go from the disk meanwhile.
TEST(AsyncLoad, BuildsFromTheFilesReadAheadAndHoldsAtNinetyUntilActivation) {
    Harness h;
    ASSERT_TRUE(h.LoadScene(R"({"name": "Start", "objects": []})", "Start"));
    const std::string root = h.dataDir + "/assets";
    std::filesystem::create_directories(root + "/scenes");
    std::filesystem::create_directories(root + "/prefabs");
    std::ofstream(root + "/scenes/Far.json") << R"({"name": "Far", "objects": [{"prefab": "Outer", "name": "Thing"}]})";
    std::ofstream(root + "/prefabs/Outer.json") << R"({"name": "Outer", "children": [{"prefab": "Inner"}]})";
    std::ofstream(root + "/prefabs/Inner.json") << R"({"name": "Inner"})";
    SceneLoader::Install(root);
    SceneLoader::SetBuildList({"Start", "Far"});
    ASSERT_TRUE(SceneManager::LoadNow(0));

    auto op = SceneManager::LoadSceneAsync("Far");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    h.Step();  // the files are read
    std::filesystem::remove(root + "/prefabs/Outer.json");
    std::filesystem::remove(root + "/prefabs/Inner.json");
    h.Step(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    op->allowSceneActivation = true;
    h.Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Far");
    EXPECT_NE(GameObject::Find("Thing/Inner"), nullptr);

    // The read-ahead served that load only: a later load reads the disk, and finds them gone.
    EXPECT_FALSE(SceneManager::LoadNow(1));
    SceneLoader::Install(JX_SOURCE_DIR "/assets");
}
