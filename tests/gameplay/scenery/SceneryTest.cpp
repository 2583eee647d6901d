// Level dressing and the small prop behaviours.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "gameplay/scenery/ActiveAfterEnable.h"
#include "gameplay/scenery/ChangeEnviroment.h"
#include "gameplay/scenery/LightAnimation.h"
#include "gameplay/scenery/RotateTyres.h"
#include "gameplay/scenery/TextureManger.h"
#include "gameplay/scenery/WaterAnimation.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

namespace {
// Sets up a TextureManger with three numbered sets of textures, terrain and water, then switches
// it on for one level set and level. Each test block builds its own, so the constructor first
// clears the stored prefs and materials that a block before it may have left.
struct Dressing {
    Harness h;
    TextureManger* tm = nullptr;
    std::vector<GameObject*> terrain, water;
    Dressing(int set, int level) {
        PlayerPrefs::DeleteAll();
        Material::ClearAll();
        PrefsManager::SetLevelMode(set);
        PrefsManager::SetCurrentLevel(level);
        GameObject* go = GameObject::Create("dressing");
        // Kept off while the lists and materials are filled in, so that activation at the end of
        // the constructor finds them complete.
        go->SetActive(false);
        tm = go->AddComponent<TextureManger>();
        // Entry s carries its index in its name, so a check can tell which entry was picked: set 1
        // must give "rock1" and "tree1". Terrain and water start hidden, so one found active was
        // turned on by the dressing.
        for (int s = 0; s < 3; ++s) {
            LevelTexture t;
            t.rock.name = "rock" + std::to_string(s);
            t.Tree.name = "tree" + std::to_string(s);
            tm->Allleveltexture.push_back(t);
            terrain.push_back(GameObject::Create("terrain" + std::to_string(s)));
            water.push_back(GameObject::Create("water" + std::to_string(s)));
            terrain.back()->SetActive(false);
            water.back()->SetActive(false);
            tm->Terrian1.push_back(terrain.back());
            tm->WaterLevel.push_back(water.back());
        }
        // Materials are looked up by name, so the tests can read the results back through the same
        // names.
        tm->rock = Material::Get("rock");
        tm->rock4 = Material::Get("rock4");
        tm->tree = Material::Get("tree");
        tm->parkingPoint = Material::Get("parkingPoint");
        // No test using this steps a frame; what they check has to happen during this activation.
        go->SetActive(true);
    }
};
}  // namespace

TEST(Scenery, TextureMangerDressesForTheLevelSetAndShowsTerrainOrWaterByLevel) {
    {
        Dressing d(1, 4);
        EXPECT_EQ(Material::Get("rock")->mainTexture.name, "rock1");
        EXPECT_EQ(Material::Get("tree")->mainTexture.name, "tree1");
        EXPECT_EQ(Material::Get("rock")->mainTextureScale, (Vector2{10, 10}));
        EXPECT_EQ(Material::Get("rock4")->mainTextureScale, (Vector2{5, 5}));
        EXPECT_EQ(Material::Get("parkingPoint")->mainTextureScale, (Vector2{10, 10}));
        EXPECT_TRUE(d.terrain[1]->activeSelf());
        EXPECT_FALSE(d.terrain[0]->activeSelf() || d.terrain[2]->activeSelf() || d.water[1]->activeSelf());
    }
    {
        // Here the water of set 0 shows in place of its terrain, and the rock scale is 5 where the
        // block above had 10.
        Dressing d(0, 7);
        EXPECT_TRUE(d.water[0]->activeSelf());
        EXPECT_FALSE(d.terrain[0]->activeSelf());
        EXPECT_EQ(Material::Get("rock")->mainTextureScale, (Vector2{5, 5}));
    }
    {
        Dressing d(5, 7);  // not a set the mode screen stores: the scenery stays as it is
        // This relies on the constructor's Material::ClearAll: a rock material kept from the block
        // before could still carry a texture.
        EXPECT_TRUE(Material::Get("rock")->mainTexture.empty());
        EXPECT_FALSE(d.water[0]->activeSelf());
    }
}

// The test never assumes which set is chosen. It reads the index from selectedtexture and compares
// everything with that entry, so it holds for either one.
TEST(Scenery, ChangeEnviromentBuildsATerrainWithOneSetsLayersAndItsSky) {
    Harness h;
    Material::ClearAll();
    GameObject* camera = GameObject::Create("camera");
    GameObject* dataObj = GameObject::Create("terrainData");
    // Away from the origin, so that the terrain's position checked below cannot match by default.
    dataObj->transform->SetPosition({-100, 0, 50});
    auto* data = dataObj->AddComponent<TerrainData>();
    GameObject* go = GameObject::Create("environment");
    go->SetActive(false);
    auto* env = go->AddComponent<ChangeEnviroment>();
    // The sets differ in size, two textures and three, so the layer count also shows that one
    // whole set was used.
    env->TerrainTextures = {{{{"a0"}, {"a1"}}}, {{{"b0"}, {"b1"}, {"b2"}}}};
    env->skyboxes = {Material::Get("skyA"), Material::Get("skyB")};
    env->terraindata = data;
    env->terrainTransform = dataObj->transform;
    env->cameraObject = camera;
    go->SetActive(true);
    EXPECT_EQ(ChangeEnviroment::Instance, env);
    const auto& set = env->TerrainTextures[env->selectedtexture].Textures;
    ASSERT_EQ(data->terrainLayers.size(), set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(data->terrainLayers[i].diffuseTexture, set[i]);
        EXPECT_EQ(data->terrainLayers[i].tileSize, (Vector2{700, 700}));
    }
    // selectedTexture is a texture while selectedtexture is the index, and they differ only in
    // case. Index 1 exists in both sets.
    EXPECT_EQ(env->selectedTexture, set[1]);
    ASSERT_TRUE(env->terrain);
    EXPECT_EQ(env->terrain->transform->position(), (Vector3{-100, 0, 50}));
    // The test gives the camera no Skybox, so finding one here shows that it was added along with
    // its material.
    EXPECT_EQ(camera->GetComponent<Skybox>()->material, env->skyboxes[env->selectedtexture]);
}

// A 2 s curve looping: it plays for 2 s, one frame at the default intensity, then plays again.
TEST(Scenery, LightAnimationLoopsItsCurveWithOneFrameAtTheDefault) {
    Harness h(0.25f);
    GameObject* lamp = GameObject::Create("lamp");
    auto* light = lamp->AddComponent<Light>();
    auto* anim = lamp->AddComponent<LightAnimation>();
    anim->lightIntenseCurve.keys = {{0, 0}, {2, 4}};
    // Outside the curve's range of 0 to 4, so the default frame cannot be mistaken for a point on
    // the curve.
    anim->m_DefaultIntensity = 9;
    anim->m_LoopAnimation = true;
    std::vector<float> seen;
    // The curve climbs 2 a second, or 0.5 a frame. Twelve frames cover its nine samples, the
    // default one and two of the next round.
    for (int i = 0; i < 12; ++i) {
        h.Step();
        seen.push_back(light->intensity);
    }
    // Frames at t = 0, 0.25, ... 2.0 follow the curve; then the default; then the curve from 0.
    std::vector<float> want = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 9, 0, 0.5f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(seen[i], want[i]) << "frame " << i;
    // Without the loop and with disableOnAnimEnd the light goes off at the end.
    anim->m_LoopAnimation = false;
    anim->disableOnAnimEnd = true;
    // Past the last key at 2 s, so the next step meets the end without playing the curve through.
    anim->lightIntenseAnimTime = 3;
    h.Step();
    EXPECT_FALSE(light->enabled());
}

TEST(Scenery, ActiveAfterEnableShowsAllButTheLastChildAfterTwentySeconds) {
    // With one child, the first is also the last and stays hidden; with three, c0 and c1 appear
    // and c2 does not.
    for (int children : {1, 3}) {
        SCOPED_TRACE(children);
        Harness h(0.25f);
        GameObject* go = GameObject::Create("group");
        go->SetActive(false);
        std::vector<GameObject*> kids;
        for (int i = 0; i < children; ++i) {
            kids.push_back(GameObject::Create("c" + std::to_string(i), go->transform));
            kids.back()->SetActive(false);
        }
        go->AddComponent<ActiveAfterEnable>();
        go->SetActive(true);
        // The two waits straddle the limit: nothing shows at 19.75 s, and the change is due by
        // 20.25 s.
        h.StepSeconds(19.75f);
        for (GameObject* k : kids) EXPECT_FALSE(k->activeSelf());
        h.StepSeconds(0.5f);
        for (int i = 0; i < children; ++i) EXPECT_EQ(kids[i]->activeSelf(), i < children - 1) << i;
    }
}

TEST(Scenery, RotateTyresAddsItsTurnsAndOppositeOnesCancel) {
    Harness h(0.1f);
    GameObject* a = GameObject::Create("a");
    auto* cancel = a->AddComponent<RotateTyres>();
    cancel->speed = 90;
    cancel->ForwardX = cancel->ReverseX = true;
    GameObject* b = GameObject::Create("b");
    auto* turn = b->AddComponent<RotateTyres>();
    turn->speed = 90;
    turn->ForwardY = true;
    // Five steps of 0.1 s at 90 degrees a second give the 45 degrees expected of b.
    h.Step(5);
    EXPECT_LT(Quaternion::Angle(a->transform->rotation(), Quaternion::identity()), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b->transform->rotation(), Quaternion::identity()), 45.0f, 1e-2f);
}

TEST(Scenery, WaterScrollsItsOwnMaterialCopyOnly) {
    Harness h(0.5f);
    Material::ClearAll();
    Material* shared = Material::Get("water");
    GameObject* river = GameObject::Create("river");
    auto* shape = river->AddComponent<ShapeRenderer>();
    shape->material = shared;
    auto* water = river->AddComponent<WaterAnimation>();
    water->scrollSpeed = 0.5f;
    h.Step(4);
    // Scrolling must act on a separate material, or everything else sharing "water" would move
    // with this river.
    ASSERT_NE(shape->activeMaterial(), shared);
    // Measured against the clock, so the expected offset follows from the elapsed time, at -0.5
    // for each second.
    EXPECT_NEAR(shape->activeMaterial()->mainTextureOffset.y, -Time::time * 0.5f, 1e-5f);
    EXPECT_EQ(shared->mainTextureOffset, (Vector2{0, 0}));
}
