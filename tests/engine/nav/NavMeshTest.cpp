// Navigation meshes built from shapes, and agents walking them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/Harness.h"

namespace {
// A 40 x 40 floor with a wall across its middle from x -14 to 14: the way from south to north
// goes round one of its ends.
NavMeshSurface* FloorWithWall(GameObject*& wall) {
    GameObject* root = GameObject::Create("surface");
    root->SetActive(false);
    auto* surface = root->AddComponent<NavMeshSurface>();
    auto* floor = GameObject::Create("floor", root->transform)->AddComponent<ShapeRenderer>();
    floor->size = {40, 0.2f, 40};
    floor->center = {0, -0.1f, 0};
    wall = GameObject::Create("wall", root->transform);
    wall->transform->SetPosition({0, 1.5f, 0});
    wall->AddComponent<ShapeRenderer>()->size = {28, 3, 1};
    root->SetActive(true);
    return surface;
}
}  // namespace

TEST(NavMesh, AnAgentWalksRoundAnObstacleToItsDestination) {
    Harness h;
    GameObject* wall = nullptr;
    NavMeshSurface* surface = FloorWithWall(wall);
    ASSERT_TRUE(surface->built());
    EXPECT_GT(NavMesh::polygonCount(), 0);
    GameObject* walker = GameObject::Create("walker");
    walker->transform->SetPosition({0, 0, -10});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    EXPECT_TRUE(agent->pathFound());
    ASSERT_GE(agent->corners().size(), 3u);  // a corner at an end of the wall
    EXPECT_GT(agent->remainingDistance(), 20.0f + 4.0f);
    float maxAcross = 0;
    for (int i = 0; i < 600 && agent->hasPath(); ++i) {
        h.Step();
        Vector3 p = walker->transform->position();
        maxAcross = std::max(maxAcross, std::fabs(p.x));
        // Never through the wall.
        EXPECT_FALSE(std::fabs(p.x) < 14.0f && std::fabs(p.z) < 0.5f) << p.x << ", " << p.z;
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Vector3::Distance(walker->transform->position(), {0, 0, 10}), 0.3f);
    EXPECT_GT(maxAcross, 14.0f);
}

TEST(NavMesh, NoWayOrNoMeshSendsTheAgentStraightAndABadBuildIsAnError) {
    Harness h;
    // A point off the mesh has no path; the agent heads straight for it.
    GameObject* wall = nullptr;
    FloorWithWall(wall);
    GameObject* walker = GameObject::Create("walker");
    auto* agent = walker->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({200, 0, 200}));
    EXPECT_EQ(agent->corners().size(), 1u);
    agent->SetEnabled(false);  // a disabled agent stands still
    h.Step(10);
    EXPECT_EQ(walker->transform->position(), (Vector3{0, 0, 0}));
    std::string error;
    EXPECT_FALSE(NavMesh::Build({}, {}, {}, &error));
    EXPECT_NE(error.find("no walkable geometry"), std::string::npos);
    EXPECT_FALSE(NavMesh::built());
    EXPECT_FALSE(NavMesh::Build({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, {}, &error));
    EXPECT_NE(error.find("not there"), std::string::npos);
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, corners));
}

TEST(NavMesh, AFlyingAgentKeepsItsHeightOverTheMesh) {
    Harness h;
    GameObject* wall = nullptr;
    FloorWithWall(wall);
    GameObject* cam = GameObject::Create("camera");
    cam->transform->SetPosition({-15, 25, -15});
    auto* agent = cam->AddComponent<NavMeshAgent>();
    agent->baseOffset = 25;
    agent->speed = 10;
    ASSERT_TRUE(agent->SetDestination({15, 25, -15}));
    h.Step(30);
    EXPECT_NEAR(cam->transform->position().y, 25.0f, 0.3f);
}
