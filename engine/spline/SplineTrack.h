#pragma once
// A track: a smooth curve through control points (centripetal Catmull-Rom, so no loops or cusps on
// uneven spacing), open or closed, with an arc-length table so that every distance along it is in
// track units. Points are in the track's local space; the positions and directions it returns are in
// world space. Distances are measured in local units, which are world units for an unscaled track.
//
// Each point is a child object carrying a SplineControlPoint, so a scene can attach metadata
// components (a junction switch, ...) and a SplineConnection to it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SplineControlPoint;

class SplineTrack : public Component {
public:
    // Scene fields. After editing `points` in place call Rebuild(); a change of their count or of
    // `closed` is noticed on the next query. With no points, the track takes them from the local
    // positions of its control-point children, in index order.
    std::vector<Vector3> points;
    bool closed = false;

    void Awake() override;

    // True once the arc-length table is built (in Awake, or on first use). Stays false while the
    // track has fewer than two points.
    bool IsInitialized() const;
    void Rebuild();
    void SetPoints(std::vector<Vector3> newPoints, bool closedLoop = false);
    // Bumped by every rebuild, so movers know to look their place up again.
    uint32_t version() const { return version_; }

    float length() const;
    int controlPointCount() const;
    SplineControlPoint* GetControlPoint(int index) const;
    float ControlPointDistance(int index) const;

    // Open tracks clamp to [0, length]; closed ones wrap into [0, length).
    float NormalizeDistance(float distance) const;
    float DistanceToFraction(float distance) const;
    float FractionToDistance(float fraction) const;

    Vector3 PositionAtDistance(float distance) const;
    // Unit vector in the direction of growing distance.
    Vector3 TangentAtDistance(float distance) const;
    // Looks along the tangent with the track object's up as up.
    Quaternion OrientationAtDistance(float distance) const;
    Vector3 PositionAtFraction(float fraction) const { return PositionAtDistance(FractionToDistance(fraction)); }
    Vector3 TangentAtFraction(float fraction) const { return TangentAtDistance(FractionToDistance(fraction)); }
    Quaternion OrientationAtFraction(float fraction) const {
        return OrientationAtDistance(FractionToDistance(fraction));
    }

    // Mover interface, in double precision so long tracks keep sub-millimetre steps. `segmentHint`
    // is the caller's cached segment: looking up near it costs the same on any length of track.
    double ExactLength() const;
    double ExactControlPointDistance(int index) const;  // index == count on a closed track: its length
    double ExactNormalize(double distance) const;
    int FindSegment(double distance, int segmentHint) const;
    void Evaluate(double distance, int& segmentHint, Vector3* worldPosition, Vector3* worldTangent) const;

private:
    struct Segment {
        double a[3], b[3], c[3], d[3];  // P(u) = ((a u + b) u + c) u + d, u in [0, 1]
        double start = 0, length = 0;
        int firstSample = 0, intervals = 1;
    };
    bool EnsureBuilt() const;
    void Build() const;
    void SyncControlPoints() const;
    double ParameterAt(const Segment& s, double distance) const;
    void EvaluateLocal(double distance, int& segmentHint, Vector3* position, Vector3* tangent) const;

    mutable std::vector<Segment> segments_;
    mutable std::vector<double> sampleDistance_;  // cumulative distance at each table sample
    mutable std::vector<double> sampleSpeed_;     // |dP/du| there
    mutable std::vector<Ref<SplineControlPoint>> controlPoints_;
    mutable double length_ = 0;
    mutable bool built_ = false;
    mutable bool dirty_ = true;
    mutable size_t builtCount_ = 0;
    mutable bool builtClosed_ = false;
    mutable size_t failedCount_ = SIZE_MAX;
    mutable uint32_t version_ = 0;
};
