/*
 * Converts between local and world space by recursing or looping through the parents, and keeps
 * sibling order by moving pointers inside the parent's child list or, for a root, the scene's root
 * list. World setters turn the wanted value into a local one using the parent's current placement,
 * so Translate, Rotate and LookAt build on SetPosition and SetRotation. Changing the parent is
 * checked here and carried out by GameObject.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

namespace {
template <class List>
int IndexIn(const List& list, const Transform* t) {
    auto it = std::find(list.begin(), list.end(), t);
    // A transform missing from the list reports 0, the same as the first one.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}
template <class List>
void MoveTo(List& list, Transform* t, int index) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: in A B C, moving A to 1 gives B A C. Clamping
    // sends a negative index to the front and a large one to the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, t);
}
}  // namespace

int Transform::GetSiblingIndex() const {
    return parent_ ? IndexIn(parent_->children_, this) : IndexIn(gameObject->SceneRoots(), this);
}

void Transform::SetSiblingIndex(int index) {
    parent_ ? MoveTo(parent_->children_, this, index) : MoveTo(gameObject->SceneRoots(), this, index);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// An empty path returns this transform. Each step takes the first child with a matching name and
// never goes back to try a later namesake, so with two children "a", "a/b" searches only the
// first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
// itself as well as its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale first, then rotation, then offset. The inverse below undoes them in the opposite
    // order, starting from the root.
    Vector3 local = localPosition + localRotation * Vector3::Scale(localScale, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation) * (inParent - localPosition);
    // An axis scaled to nearly zero yields 0 instead of an infinite value, so a point can't be
    // recovered along that axis.
    auto safe = [](float s) { return std::fabs(s) < Mathf::Epsilon ? 0.0f : 1.0f / s; };
    return {v.x * safe(localScale.x), v.y * safe(localScale.y), v.z * safe(localScale.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion q) {
    // Normalizing keeps rounding errors from building up over repeated rotations.
    localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, in the
    // other branch, turns about the world's.
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < Mathf::Epsilon) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    gameObject->Reparent(newParent, worldPositionStays);
}
