/*
 * Each LateUpdate sums the positions of the active sources times their weights, divides by the
 * total weight and turns the object towards that point.
 */
#include "engine/kits/LookAtConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

int LookAtConstraint::AddSource(const ConstraintSource& s) {
    sources.push_back(s);
    return static_cast<int>(sources.size()) - 1;
}

void LookAtConstraint::LateUpdate() {
    if (!constraintActive) return;
    Vector3 sum;
    float total = 0;
    for (const auto& s : sources) {
        Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0 || !t->gameObject->activeInHierarchy()) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0) return;
    Vector3 target = sum / total;
    // Within 0.0001 units of the target (1e-8 squared) there is no usable direction to look along.
    if ((target - transform->position()).sqrMagnitude() > 1e-8f) transform->LookAt(target);
}
