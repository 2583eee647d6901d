/*
 * SetDestination asks NavMesh for corners once, and Update then walks them frame by frame, with
 * next_ marking the corner ahead. When no path is found, the target itself becomes the only
 * corner. The path is not recomputed if the mesh changes later.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    // The path is searched at mesh height and raised again afterwards.
    const Vector3 lift{0, baseOffset, 0};
    onMesh_ = NavMesh::CalculatePath(transform->position() - lift, target - lift, corners_);
    if (onMesh_)
        for (Vector3& c : corners_) c += lift;
    else
        corners_ = {target};
    next_ = 0;
    hasPath_ = true;
    return onMesh_;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    Vector3 p = transform->position();
    float d = 0;
    for (size_t i = next_; i < corners_.size(); ++i) {
        d += Vector3::Distance(p, corners_[i]);
        p = corners_[i];
    }
    return d;
}

void NavMeshAgent::Update() {
    if (!hasPath_ || isStopped) return;
    float step = speed * Time::deltaTime;
    Vector3 pos = transform->position();
    Vector3 heading;
    while (step > 0 && next_ < corners_.size()) {
        Vector3 c = corners_[next_];
        // Without a mesh path the height difference is ignored, so the object keeps its own
        // height.
        Vector3 flat{c.x - pos.x, onMesh_ ? c.y - pos.y : 0.0f, c.z - pos.z};
        float d = flat.magnitude();
        bool last = next_ + 1 == corners_.size();
        float stopAt = last ? stoppingDistance : 0.0f;
        // Leftover movement carries past a corner: with a step of 1 and a corner 0.4 away, 0.6
        // goes towards the next.
        if (d - stopAt <= step) {
            if (d > 1e-5f) heading = flat / d;
            pos = pos + flat * (d > 1e-5f ? std::max(0.0f, d - stopAt) / d : 0.0f);
            step -= std::max(0.0f, d - stopAt);
            ++next_;
        } else {
            heading = flat / d;
            pos = pos + heading * step;
            step = 0;
        }
    }
    if (next_ >= corners_.size()) hasPath_ = false;
    transform->SetPosition(pos);
    Vector3 flatHeading{heading.x, 0, heading.z};
    if (updateRotation && flatHeading.sqrMagnitude() > 1e-6f) {
        Quaternion want = Quaternion::LookRotation(flatHeading);
        float angle = Quaternion::Angle(transform->rotation(), want);
        // At 360 degrees per second and a 0.02 s frame, 7.2 degrees of a 90 degree turn gives t =
        // 0.08.
        float t = angle > 1e-3f ? Mathf::Clamp01(angularSpeed * Time::deltaTime / angle) : 1.0f;
        transform->SetRotation(Quaternion::Slerp(transform->rotation(), want, t));
    }
}
