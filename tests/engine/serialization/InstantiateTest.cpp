/*
 * Tests that Instantiate clones an object with its children, components, field values and event
 * bindings. A reference to something within the copied subtree is turned to the matching part of
 * the copy, while one to an object outside stays shared. One test clones an object loaded from
 * JSON, the other an object built by code, which is also given a position, a rotation and a
 * parent.
 */
#include "engine/core/Time.h"
#include "tests/engine/serialization/SerializationFixture.h"

TEST_F(SerializationTest, InstantiateCopiesFieldsAndPointsInternalReferencesAtTheCopy) {
    ASSERT_TRUE(Load(R"([
      {"name": "outside", "components": [{"type": "Target"}]},
      {"name": "train", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 30, 0]},
       "components": [{"type": "AllTypes", "fields": {
         "i": 9, "s": "loco", "mode": "Fast", "points": [[0, 0, 1]], "clamped": 4,
         "go": "#train/cab", "tr": "#train/cab", "target": "#train/cab:Target", "gos": ["#train", "#outside"],
         "stop": {"name": "x", "marker": "#train/cab"},
         "clicked": [{"target": "#train/cab:Target", "method": "SetLevel", "arg": 5},
                     {"target": "#outside:Target", "method": "Hit"}]}}],
       "children": [{"name": "cab", "active": false, "components": [{"type": "Target", "enabled": false, "fields": {"hits": 2}}]}]}])"))
        << h.lastError;
    h.Step();
    GameObject* original = Get("train");
    // The counter is static and has already counted the original, so only the difference says
    // something about the copy.
    int awakesBefore = AllTypes::awakes;
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "train(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_EQ(copy->transform->position(), original->transform->position());
    EXPECT_NEAR(Quaternion::Angle(copy->transform->rotation(), original->transform->rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(AllTypes::awakes, awakesBefore + 1);  // started as if created by code

    auto* a = copy->GetComponent<AllTypes>();
    // Looked up through the copy's own transform, since the path "train/cab" leads to the
    // original's cab.
    GameObject* cab = copy->transform->Find("cab")->gameObject;
    ASSERT_TRUE(a && cab);
    EXPECT_EQ(a->i, 9);
    EXPECT_EQ(a->s, "loco");
    EXPECT_EQ(a->mode, Mode::Fast);
    EXPECT_EQ(a->points, std::vector<Vector3>{Vector3(0, 0, 1)});
    EXPECT_FLOAT_EQ(a->clamped(), 4);
    EXPECT_EQ(a->go.get(), cab);
    EXPECT_EQ(a->tr.get(), cab->transform);
    EXPECT_EQ(a->target.get(), cab->GetComponent<Target>());
    EXPECT_EQ(a->stop.marker.get(), cab);
    EXPECT_EQ(a->gos[0].get(), copy);
    EXPECT_EQ(a->gos[1].get(), Get("outside"));  // outside the copied subtree: shared
    EXPECT_FALSE(cab->activeSelf());
    EXPECT_FALSE(cab->GetComponent<Target>()->enabled());
    EXPECT_EQ(cab->GetComponent<Target>()->hits, 2);

    // The copy's bindings call the copy's own parts; the original's are untouched.
    a->clicked.Invoke();
    // The original and its cab were loaded with level 0, so 5 here and 0 below show which of the
    // two was called.
    EXPECT_EQ(cab->GetComponent<Target>()->level, 5);
    EXPECT_EQ(Comp<Target>("train/cab")->level, 0);
    // The copy's second binding points outside the subtree and reaches the shared object; one hit
    // means the original's event did not fire as well.
    EXPECT_EQ(Comp<Target>("outside")->hits, 1);
}

TEST_F(SerializationTest, InstantiateCopiesObjectsMadeByCodeAndPlacesThem) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* root = GameObject::Create("proto");
    GameObject* child = GameObject::Create("part", root->transform);
    auto* a = root->AddComponent<AllTypes>();
    // A reference set by code is redirected on copying just like one read from a file.
    a->go = child;
    a->f = 1.25f;
    GameObject* copy = Instantiate(root, Vector3(0, 0, 50), Quaternion::Euler(0, 90, 0), parent->transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform->parent(), parent->transform);
    EXPECT_EQ(copy->transform->position(), Vector3(0, 0, 50));
    EXPECT_NEAR(copy->transform->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->GetComponent<AllTypes>()->go.get(), copy->transform->Find("part")->gameObject);
    EXPECT_FLOAT_EQ(copy->GetComponent<AllTypes>()->f, 1.25f);
    // A null original gives null back and no crash.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}
