#pragma once
// Keeps its object facing the weighted average position of its sources, after everything has
// moved (LateUpdate). Inactive or weightless sources count for nothing; with no weight at all the
// object keeps its rotation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
// Scene files read these records; the registrar is declared here so this folder needs no
// serialization library.
template <class S>
class RecordRegistrar;

class Transform;

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
    static void Fields(RecordRegistrar<ConstraintSource>& r);
};

class LookAtConstraint : public Component {
public:
    std::vector<ConstraintSource> sources;
    bool constraintActive = true;

    int AddSource(const ConstraintSource& s);
    void SetSources(std::vector<ConstraintSource> list) { sources = std::move(list); }
    int sourceCount() const { return static_cast<int>(sources.size()); }

    void LateUpdate() override;
};
