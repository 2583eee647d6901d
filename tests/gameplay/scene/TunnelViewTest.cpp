// The follow camera through the tunnels of the shipped levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/spline/SmoothFollow.h"
#include "gameplay/driving/GameHandler.h"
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

// True when a shape's bounding box, seen in the axes of `solid`'s shape, overlaps that box (a
// hair's breadth of touching allowed).
bool Overlaps(const ShapeRenderer* shape, const ShapeRenderer* solid) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                Vector3 corner = shape->center + Vector3{x * shape->size.x, y * shape->size.y, z * shape->size.z};
                Vector3 q =
                    solid->transform->InverseTransformPoint(shape->transform->TransformPoint(corner)) - solid->center;
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
            }
    Vector3 half = solid->size * 0.5f - Vector3{0.02f, 0.02f, 0.02f};
    return lo.x < half.x && hi.x > -half.x && lo.y < half.y && hi.y > -half.y && lo.z < half.z && hi.z > -half.z;
}

// The tunnel's roof pieces and portals.
std::vector<Roof> LiveRoofs() {
    std::vector<Roof> out;
    for (GameObject* go : AllGameObjects()) {
        bool piece = go->name.rfind("tunnelRoof", 0) == 0 || go->name.rfind("portal", 0) == 0;
        if (piece && go->activeInHierarchy())
            if (auto* sr = go->GetComponent<ShapeRenderer>()) out.push_back({go->transform, sr});
    }
    return out;
}

// Cutaway roof and portals; nothing placed along the line (signals, boards, gates, hazards) stands
// through the tunnel's roof or walls.
void ExpectNothingThroughTheTunnel(int level, const std::vector<Roof>& roofs) {
    for (const Roof& r : roofs) EXPECT_TRUE(r.shape->cutaway) << "level " << level;
    Transform* tunnel = roofs[0].t->parent();
    std::vector<ShapeRenderer*> solids, others;
    for (GameObject* go : AllGameObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (ShapeRenderer* sr : go->GetComponents<ShapeRenderer>()) {
            if (go->transform->parent() == tunnel) {
                solids.push_back(sr);
            } else if (sr->shape != ShapeRenderer::Shape::Plane) {
                others.push_back(sr);
            }
        }
    }
    for (ShapeRenderer* solid : solids)
        for (ShapeRenderer* other : others)
            EXPECT_FALSE(Overlaps(other, solid))
                << "level " << level << ": " << other->gameObject->path() << " in " << solid->gameObject->path();
}
}  // namespace

// Every level with a tunnel, driven through it in each camera view: whenever the camera of the cab
// or the ahead view is within the span of a roof or portal it is under it; the high and top views
// may look in from above (the roof is a cutaway), but no view ever sits inside the roof.
TEST(TunnelView, TheFollowCameraRidesUnderEveryTunnelRoof) {
    int tunnels = 0, checked = 0;
    for (int level = 1; level <= 20; ++level) {
        for (int view = 0; view < 4; ++view) {
            GameplayScene s;
            ASSERT_TRUE(s.Load(level)) << s.error;
            ASSERT_TRUE(s.PastTheIntro()) << "level " << level;
            std::vector<Roof> roofs = LiveRoofs();
            if (roofs.empty()) break;
            if (view == 0) {
                ++tunnels;
                ExpectNothingThroughTheTunnel(level, roofs);
            }
            auto* cab = scene_checks::Find("Cab")->GetComponent<GameHandler>();
            for (int k = 0; k < view; ++k) cab->ChangeCamera();
            int in = 0, since = 0;
            bool clipped = false;
            s.Drive(9000, [&] {
                Camera* cam = Camera::main();
                auto* follow = cam ? cam->GetComponent<SmoothFollow>() : nullptr;
                if (!follow || !follow->target) return false;
                // The view now, whatever was pressed: a level's prompt may switch views too.
                const std::string& anchor = follow->target->gameObject->name;
                bool low = follow->enabled() && (anchor == "cam0" || anchor == "cam2");
                Vector3 p = cam->transform->position(), local;
                bool spanned = false;
                for (const Roof& r : roofs) {
                    if (!r.Spans(p, local)) continue;
                    spanned = true;
                    checked += low;
                    float underside = -r.shape->size.y * 0.5f - 0.3f, top = r.shape->size.y * 0.5f + 0.3f;
                    bool bad = low ? local.y > underside : local.y > underside && local.y < top;
                    if (bad && !clipped) {
                        clipped = true;
                        ADD_FAILURE() << "level " << level << ": camera " << local.y - underside + 0.3f
                                      << " over the underside of " << r.t->gameObject->path() << " in view " << anchor;
                    }
                }
                in += spanned;
                since = spanned ? 0 : since + 1;
                return in > 0 && since > 300;
            });
            EXPECT_GT(in, 0) << "level " << level << ", view " << view << ": the camera never reached the tunnel";
        }
    }
    EXPECT_GT(tunnels, 0);
    EXPECT_GT(checked, 0);
}
