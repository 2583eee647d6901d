#pragma once
// Walks its object over the navigation mesh to a destination at `speed`, turning to face its way,
// and stops within `stoppingDistance`. Without a mesh, or when no walk joins the two points, it
// heads straight for the destination, as a lost agent in a scene without a baked mesh would do
// nothing useful otherwise. Disabling the component stops it where it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 360.0f;  // degrees per second
    float stoppingDistance = 0.1f;
    bool isStopped = false;
    bool updateRotation = true;
    float baseOffset = 0.0f;  // the object rides this far above the mesh (a flying camera)

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool pathFound() const { return onMesh_; }  // the last path came from the mesh
    // Distance left along the path (straight line when there is no path).
    float remainingDistance() const;
    const std::vector<Vector3>& corners() const { return corners_; }

    void Update() override;

private:
    Vector3 destination_;
    std::vector<Vector3> corners_;
    size_t next_ = 0;
    bool hasPath_ = false;
    bool onMesh_ = false;
};
