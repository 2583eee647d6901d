// The follow camera through the tunnels of the shipped levels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/spline/SmoothFollow.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
struct Roof {
    Transform* t;
    ShapeRenderer* shape;
    // The camera's place in the roof's own axes; true when it is over or under the roof's span.
    bool Spans(Vector3 world, Vector3& local) const {
        local = t->InverseTransformPoint(world) - shape->center;
        return std::fabs(local.x) <= shape->size.x * 0.5f && std::fabs(local.z) <= shape->size.z * 0.5f;
    }
};

std::vector<Roof> LiveRoofs() {
    std::vector<Roof> out;
    for (GameObject* go : AllGameObjects())
        if (go->name.rfind("tunnelRoof", 0) == 0 && go->activeInHierarchy())
            if (auto* sr = go->GetComponent<ShapeRenderer>()) out.push_back({go->transform, sr});
    return out;
}
}  // namespace

// Every level with a tunnel, driven through it: whenever the camera of the cab or the ahead view is
// within a roof's span it is under the roof; the roof is a cutaway, so the higher views see in.
TEST(TunnelView, TheFollowCameraRidesUnderEveryTunnelRoof) {
    int tunnels = 0, checked = 0;
    for (int level = 1; level <= 20; ++level) {
        GameplayScene s;
        ASSERT_TRUE(s.Load(level)) << s.error;
        ASSERT_TRUE(s.PastTheIntro()) << "level " << level;
        std::vector<Roof> roofs = LiveRoofs();
        if (roofs.empty()) continue;
        ++tunnels;
        for (const Roof& r : roofs) EXPECT_TRUE(r.shape->cutaway) << "level " << level;
        int under = 0, since = 0;
        bool clipped = false;
        s.Drive(9000, [&] {
            Camera* cam = Camera::main();
            auto* follow = cam ? cam->GetComponent<SmoothFollow>() : nullptr;
            // The cab and ahead views go in under the roof; the high and top ones look in from
            // above (a level's prompt may switch to them).
            if (!follow || !follow->target) return false;
            const std::string& view = follow->target->gameObject->name;
            bool low = follow->enabled() && (view == "cam0" || view == "cam2");
            Vector3 p = cam->transform->position(), local;
            bool in = false;
            for (const Roof& r : roofs) {
                if (!r.Spans(p, local)) continue;
                in = true;
                checked += low;
                if (low && local.y > -r.shape->size.y * 0.5f - 0.3f && !clipped) {
                    clipped = true;
                    ADD_FAILURE() << "level " << level << ": camera " << local.y + r.shape->size.y * 0.5f
                                  << " from the underside of " << r.t->gameObject->path() << " in view " << view;
                }
            }
            under += in;
            since = in ? 0 : since + 1;
            return under > 0 && since > 300;
        });
        EXPECT_GT(under, 0) << "level " << level << ": the camera never went into the tunnel";
    }
    EXPECT_GT(tunnels, 0);
    EXPECT_GT(checked, 0);
}
