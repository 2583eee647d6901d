/*
 * Explodes a three-part object and follows the pieces from their outward flight until they lie
 * still.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/kits/MeshExplosion.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/Harness.h"

TEST(MeshExplosion, BreaksAnObjectIntoPiecesThatFlyOutAndComeToRestOnTheGround) {
    Harness h;
    GameObject* heli = GameObject::Create("Helicopter");
    heli->transform->SetPosition({0, 10, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("part" + std::to_string(i), heli->transform);
        part->transform->localPosition = {static_cast<float>(i - 1) * 2, 0, 0};
        part->AddComponent<ShapeRenderer>()->color = Color::red();
    }
    // With no renderer to break up, the result is null rather than an empty set of pieces.
    EXPECT_EQ(MeshExplosion::Explode(GameObject::Create("empty")), nullptr);
    GameObject* pieces = MeshExplosion::Explode(heli);
    ASSERT_TRUE(pieces);
    EXPECT_FALSE(heli->activeSelf());
    auto* kit = pieces->GetComponent<MeshExplosion>();
    EXPECT_EQ(kit->pieceCount(), 3);
    // Child 0 comes from part0, which sits at x (0 - 1) * 2 = -2, so outward means a falling x.
    Transform* left = pieces->transform->GetChild(0);
    EXPECT_EQ(left->GetComponent<ShapeRenderer>()->color, Color::red());
    float startX = left->position().x;
    h.Step(30);
    EXPECT_LT(left->position().x, startX);  // outward from the middle
    h.StepSeconds(10);
    // The scene has no ground object, yet the pieces stop with their centres 0.5 above y 0.
    for (Transform* p : pieces->transform->children()) EXPECT_NEAR(p->position().y, 0.5f, 0.05f);
}
