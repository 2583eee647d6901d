/*
 * Only the local placement is stored; world values are worked out on request from the parent
 * chain. Moving a parent therefore moves its descendants without touching them, and there is no
 * cached state to refresh after writing the local fields directly. The cost is that each world
 * read grows with the depth of the hierarchy.
 */
#pragma once
// Position, rotation and scale relative to the parent, and the parent/child hierarchy.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Refers to the live list: reparenting or reordering children during a loop over it can
    // invalidate the iterators, so copy it first.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Worked out from the quaternion, so the angles may differ from those last set while
    // describing the same rotation.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    // Applies rotation only. Position and scale play no part, unlike in TransformPoint.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

private:
    // Null for a root. This link and the parent's children_ describe the same relation and must
    // change together.
    Transform* parent_ = nullptr;
    // The order here is the sibling order that GetSiblingIndex reports and Find searches in.
    std::vector<Transform*> children_;
    friend class GameObject;
};
