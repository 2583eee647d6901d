/*
 * Turns control points into cubic segments with a table of cumulative arc length, then answers
 * queries by distance. A query normalises the distance, finds its segment, converts the distance
 * to the curve parameter u, evaluates the cubic in local space and transforms the result to world
 * space. The build is lazy and cached in mutable members: EnsureBuilt runs it when needed, so even
 * a const query may create child objects and replace the tables. The segment and parameter lookups
 * rely on their callers having built the track first.
 */
#include "engine/spline/SplineTrack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/spline/SplineControlPoint.h"

namespace {

// Double-precision vector for the build, so that small differences between large coordinates
// survive until the coefficients are stored.
struct D3 {
    double x = 0, y = 0, z = 0;
};
D3 ToD(Vector3 v) { return {v.x, v.y, v.z}; }
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Length(D3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Centripetal knot spacing; a floor keeps repeated points from dividing by zero.
double Knot(D3 a, D3 b) { return std::max(std::sqrt(Length(b - a)), 1e-4); }

// Five-point Gauss-Legendre on [0, 1].
constexpr double kNodes[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155, 0.95308992296933200};
// The weights add up to 1, so the weighted speed is a mean and ArcLength only has to multiply it
// by the width of the interval.
constexpr double kWeights[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444, 0.23931433524968324,
                                0.11846344252809454};

// Table samples per segment: enough that the linear first guess is close, bounded so a lookup inside
// a segment stays cheap.
int IntervalsFor(double chord) {
    // Clamped before the conversion: a huge or NaN chord (bad scene data) must not overflow the int.
    double n = std::ceil(chord / 2.0);
    // A chord of 10 gives 5 intervals, 3 gives the minimum of 4 and 100 the maximum of 32. NaN
    // fails the first comparison and also gets 4.
    return n >= 4.0 ? (n <= 32.0 ? static_cast<int>(n) : 32) : 4;
}

}  // namespace

// Speed |P'(u)| of a segment.
static double SpeedAt(const double* a, const double* b, const double* c, double u) {
    // Derivative of the cubic, 3au² + 2bu + c, for each axis.
    double dx = (3 * a[0] * u + 2 * b[0]) * u + c[0];
    double dy = (3 * a[1] * u + 2 * b[1]) * u + c[1];
    double dz = (3 * a[2] * u + 2 * b[2]) * u + c[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

static double ArcLength(const double* a, const double* b, const double* c, double u0, double u1) {
    double sum = 0, h = u1 - u0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * SpeedAt(a, b, c, u0 + kNodes[i] * h);
    return sum * h;
}

// Three-point rule, for the short stretch inside one table interval that a lookup measures.
static double ShortArcLength(const double* a, const double* b, const double* c, double u0, double u1) {
    constexpr double k = 0.11270166537925831;  // (1 - sqrt(3/5)) / 2
    double h = u1 - u0;
    return h * (5.0 / 18.0 * SpeedAt(a, b, c, u0 + k * h) + 8.0 / 18.0 * SpeedAt(a, b, c, u0 + 0.5 * h) +
                5.0 / 18.0 * SpeedAt(a, b, c, u1 - k * h));
}

void SplineTrack::Awake() {
    // A track made in code gets its points after AddComponent: build it on first use instead.
    if (!points.empty() || transform->childCount() > 0) EnsureBuilt();
}

bool SplineTrack::IsInitialized() const { return EnsureBuilt(); }

void SplineTrack::Rebuild() {
    dirty_ = true;
    // Forgetting the last failing count lets an explicit rebuild log the error again.
    failedCount_ = SIZE_MAX;
    EnsureBuilt();
}

void SplineTrack::SetPoints(std::vector<Vector3> newPoints, bool closedLoop) {
    points = std::move(newPoints);
    closed = closedLoop;
    // Needed even when the new list has the old length, which the comparison in EnsureBuilt could
    // not tell from no change.
    Rebuild();
}

bool SplineTrack::EnsureBuilt() const {
    // A failed build counts as up to date too: a track with one point returns false here without
    // building again, until its count or `closed` changes or Rebuild is called.
    if (!dirty_ && points.size() == builtCount_ && closed == builtClosed_) return built_;
    if (!gameObject) return false;
    Build();
    return built_;
}

void SplineTrack::SyncControlPoints() const {
    // Children that name their index keep it; the others fill the free places in sibling order; the
    // rest are created. With no points given, the children's positions are the points.
    std::vector<SplineControlPoint*> found;
    for (Transform* child : transform->children())
        if (auto* cp = child->gameObject->GetComponent<SplineControlPoint>()) found.push_back(cp);
    // Decides which side is the source. A build from children fills `points`, so the next rebuild
    // runs the other way and writes `points` over the children's local positions.
    bool fromChildren = points.empty();
    size_t n = fromChildren ? found.size() : points.size();
    std::vector<SplineControlPoint*> slots(n, nullptr);
    std::vector<SplineControlPoint*> unplaced;
    for (SplineControlPoint* cp : found) {
        // The first child to claim an index wins. With three places and children numbered 0, 0 and
        // 2, the second child is set aside and later takes place 1.
        if (cp->index >= 0 && static_cast<size_t>(cp->index) < n && !slots[cp->index]) {
            slots[cp->index] = cp;
        } else {
            if (cp->index >= 0 && static_cast<size_t>(cp->index) < n)
                Debug::LogWarning("SplineTrack " + gameObject->path() + ": control point index " +
                                  std::to_string(cp->index) + " used twice; " + cp->gameObject->name +
                                  " takes a free place");
            unplaced.push_back(cp);
        }
    }
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        if (slots[i]) continue;
        if (next < unplaced.size()) {
            slots[i] = unplaced[next++];
        } else if (!fromChildren) {
            // Only for given points. When the children are the source there are as many places as
            // children, so the set-aside ones fill every gap and no slot is null in the last loop.
            GameObject* go = GameObject::Create("CP" + std::to_string(i), transform);
            slots[i] = go->AddComponent<SplineControlPoint>();
        }
    }
    for (; next < unplaced.size(); ++next) {
        // A surplus child is detached from the track. Index -1 claims no place, so a later sync
        // may put it wherever one is free.
        unplaced[next]->index = -1;
        unplaced[next]->track_ = nullptr;
    }
    controlPoints_.assign(n, Ref<SplineControlPoint>());
    if (fromChildren) const_cast<SplineTrack*>(this)->points.resize(n);
    for (size_t i = 0; i < n; ++i) {
        SplineControlPoint* cp = slots[i];
        cp->index = static_cast<int>(i);
        cp->track_ = const_cast<SplineTrack*>(this);
        controlPoints_[i] = cp;
        if (fromChildren)
            const_cast<SplineTrack*>(this)->points[i] = cp->transform->localPosition;
        else
            cp->transform->localPosition = points[i];
    }
}

void SplineTrack::Build() const {
    SyncControlPoints();
    // Recorded after SyncControlPoints, which may itself resize `points`, and before the early
    // return below, so that a failure is remembered as well.
    dirty_ = false;
    builtCount_ = points.size();
    builtClosed_ = closed;
    segments_.clear();
    sampleDistance_.clear();
    sampleSpeed_.clear();
    length_ = 0;
    const size_t n = points.size();
    if (n < 2) {
        built_ = false;
        // Logs once for each failing count in a row, not again when only `closed` has changed.
        if (failedCount_ != n)
            Debug::LogError("SplineTrack " + gameObject->path() + ": needs at least 2 points, has " +
                            std::to_string(n));
        failedCount_ = n;
        return;
    }
    failedCount_ = SIZE_MAX;
    // A closed track has one more segment, from the last point back to the first: 4 points give 4
    // segments closed and 3 open.
    const size_t count = closed ? n : n - 1;
    segments_.resize(count);
    auto at = [&](long i) -> D3 {
        long m = static_cast<long>(n);
        // The remainder of a negative number is negative in C++, hence the second one: with 4
        // points, index -1 becomes (-1 + 4) % 4 = 3.
        if (closed) return ToD(points[static_cast<size_t>(((i % m) + m) % m)]);
        // Open ends: a mirrored neighbour gives a natural end tangent.
        if (i < 0) return ToD(points[0]) * 2.0 - ToD(points[1]);
        if (i >= m) return ToD(points[n - 1]) * 2.0 - ToD(points[n - 2]);
        return ToD(points[static_cast<size_t>(i)]);
    };
    for (size_t s = 0; s < count; ++s) {
        long i = static_cast<long>(s);
        D3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        double t01 = Knot(p0, p1), t12 = Knot(p1, p2), t23 = Knot(p2, p3);
        // Tangents at p1 and p2 for uneven knots, multiplied by t12 because u covers the segment
        // in 0 to 1. For points at 0, 1, 2 and 3 on a line each knot step is 1, so m1 = 1 - 2/2 +
        // 1 = 1, and m2 is 1 as well.
        D3 m1 = ((p1 - p0) * (1.0 / t01) - (p2 - p0) * (1.0 / (t01 + t12)) + (p2 - p1) * (1.0 / t12)) * t12;
        D3 m2 = ((p2 - p1) * (1.0 / t12) - (p3 - p1) * (1.0 / (t12 + t23)) + (p3 - p2) * (1.0 / t23)) * t12;
        D3 a = p1 * 2.0 - p2 * 2.0 + m1 + m2;
        D3 b = p1 * -3.0 + p2 * 3.0 - m1 * 2.0 - m2;
        Segment& seg = segments_[s];
        seg.a[0] = a.x, seg.a[1] = a.y, seg.a[2] = a.z;
        seg.b[0] = b.x, seg.b[1] = b.y, seg.b[2] = b.z;
        seg.c[0] = m1.x, seg.c[1] = m1.y, seg.c[2] = m1.z;
        seg.d[0] = p1.x, seg.d[1] = p1.y, seg.d[2] = p1.z;
        seg.start = length_;
        seg.intervals = IntervalsFor(Length(p2 - p1));
        seg.firstSample = static_cast<int>(sampleDistance_.size());
        double acc = length_;
        // Each segment stores its own first sample, giving intervals + 1 entries. The distance
        // repeats the previous segment's last one, but the speed can differ, because each segment
        // scales u by its own knot step.
        sampleDistance_.push_back(acc);
        sampleSpeed_.push_back(SpeedAt(seg.a, seg.b, seg.c, 0.0));
        for (int k = 0; k < seg.intervals; ++k) {
            acc += ArcLength(seg.a, seg.b, seg.c, double(k) / seg.intervals, double(k + 1) / seg.intervals);
            sampleDistance_.push_back(acc);
            sampleSpeed_.push_back(SpeedAt(seg.a, seg.b, seg.c, double(k + 1) / seg.intervals));
        }
        // Taken from the same running sum as the table, so the last sample, the segment's end and
        // the next segment's start agree exactly.
        seg.length = acc - length_;
        length_ = acc;
    }
    built_ = true;
    // A build with too few points has returned earlier and leaves the number as it was.
    ++version_;
}

float SplineTrack::length() const { return EnsureBuilt() ? static_cast<float>(length_) : 0.0f; }
double SplineTrack::ExactLength() const { return EnsureBuilt() ? length_ : 0.0; }

int SplineTrack::controlPointCount() const {
    // The result is ignored on purpose of the count: a track with a single point is not
    // initialised but still reports 1.
    EnsureBuilt();
    return static_cast<int>(controlPoints_.size());
}

SplineControlPoint* SplineTrack::GetControlPoint(int index) const {
    EnsureBuilt();
    if (index < 0 || index >= static_cast<int>(controlPoints_.size())) return nullptr;
    return controlPoints_[index].get();
}

double SplineTrack::ExactControlPointDistance(int index) const {
    if (!EnsureBuilt() || index <= 0) return 0.0;
    // On an open track of 4 points index 3 is the end and gives the full length. On a closed one
    // index 3 is the start of the closing segment, and index 4 gives the full length.
    if (index >= static_cast<int>(segments_.size())) return length_;
    return segments_[index].start;
}

float SplineTrack::ControlPointDistance(int index) const {
    return static_cast<float>(ExactControlPointDistance(index));
}

double SplineTrack::ExactNormalize(double d) const {
    if (!EnsureBuilt() || length_ <= 0) return 0.0;
    // NaN would pass through the clamp unchanged, and fmod of an infinity is NaN, so both become 0
    // first.
    if (!std::isfinite(d)) return 0.0;
    if (!closed) return std::clamp(d, 0.0, length_);
    d = std::fmod(d, length_);
    // On a closed track of length 10, 23 becomes 3, and -3 stays -3 after fmod and becomes 7 here.
    if (d < 0) d += length_;
    // A tiny negative distance plus the length can round to the length itself, which would break
    // the half-open range.
    return d >= length_ ? 0.0 : d;
}

float SplineTrack::NormalizeDistance(float d) const { return static_cast<float>(ExactNormalize(d)); }

float SplineTrack::DistanceToFraction(float d) const {
    if (!EnsureBuilt() || length_ <= 0) return 0.0f;
    return static_cast<float>(ExactNormalize(d) / length_);
}

float SplineTrack::FractionToDistance(float f) const {
    if (!EnsureBuilt()) return 0.0f;
    // On a closed track fraction 1 wraps to distance 0, while on an open one it is the end.
    return static_cast<float>(ExactNormalize(static_cast<double>(f) * length_));
}

int SplineTrack::FindSegment(double d, int hint) const {
    const int count = static_cast<int>(segments_.size());
    if (count == 0) return -1;
    // A distance exactly on a join belongs to the later segment, and the last segment also takes
    // everything beyond its start. Stepping forward therefore cannot run past the end.
    auto inside = [&](int s) { return d >= segments_[s].start && (s == count - 1 || d < segments_[s + 1].start); };
    if (hint >= 0 && hint < count) {
        // Movers go a segment or two per frame: walk a little before searching.
        int s = hint;
        for (int step = 0; step < 4; ++step) {
            if (inside(s)) return s;
            if (d < segments_[s].start) {
                if (s == 0) return 0;
                --s;
            } else {
                ++s;
            }
        }
        // The loop moves after its fourth test, so the segment it ends on is checked here: from
        // hint 10 the walk reaches up to segment 14.
        if (inside(s)) return s;
    }
    // Finds the first segment that starts after d; the one before it holds d. Starts never
    // decrease, as the search requires.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), d,
                               [](double v, const Segment& seg) { return v < seg.start; });
    int s = static_cast<int>(it - segments_.begin()) - 1;
    return std::clamp(s, 0, count - 1);
}

double SplineTrack::ParameterAt(const Segment& s, double d) const {
    if (s.length <= 0) return 0.0;
    const double* table = sampleDistance_.data() + s.firstSample;
    int k = static_cast<int>(std::upper_bound(table, table + s.intervals + 1, d) - table) - 1;
    // At the very end of the segment the search gives the last sample, which has no interval after
    // it. The clamp keeps k + 1 inside the table.
    k = std::clamp(k, 0, s.intervals - 1);
    double lo = double(k) / s.intervals, hi = double(k + 1) / s.intervals;
    double span = table[k + 1] - table[k];
    if (span <= 0) return lo;
    // First guess: Hermite interpolation of u(distance), whose slopes are 1/speed at the samples; then
    // one Newton step on the arc length, which squares the (already small) error.
    const double* speeds = sampleSpeed_.data() + s.firstSample;
    double x = std::clamp((d - table[k]) / span, 0.0, 1.0);
    double u = lo + (hi - lo) * x;
    // The slopes divide by the speed, so near a standstill the linear guess is kept.
    if (speeds[k] > 1e-9 && speeds[k + 1] > 1e-9) {
        double x2 = x * x, x3 = x2 * x;
        u = (2 * x3 - 3 * x2 + 1) * lo + (x3 - 2 * x2 + x) * span / speeds[k] + (3 * x2 - 2 * x3) * hi +
            (x3 - x2) * span / speeds[k + 1];
        u = std::clamp(u, lo, hi);
    }
    double speed = SpeedAt(s.a, s.b, s.c, u);
    // Moves u by the distance error over the speed: a guess that measures 5.02 for d = 5 at speed
    // 10 goes back by 0.002. The clamp keeps the step within the interval whose samples enclose d.
    if (speed > 1e-12) u = std::clamp(u - (table[k] + ShortArcLength(s.a, s.b, s.c, lo, u) - d) / speed, lo, hi);
    return u;
}

void SplineTrack::EvaluateLocal(double d, int& hint, Vector3* position, Vector3* tangent) const {
    d = ExactNormalize(d);
    int si = FindSegment(d, hint);
    // Handed back to the caller, so the next lookup starts from here.
    hint = si;
    const Segment& s = segments_[si];
    double u = ParameterAt(s, d);
    if (position) {
        double p[3];
        for (int i = 0; i < 3; ++i) p[i] = ((s.a[i] * u + s.b[i]) * u + s.c[i]) * u + s.d[i];
        *position = Vector3{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    }
    if (tangent) {
        double t[3];
        for (int i = 0; i < 3; ++i) t[i] = (3 * s.a[i] * u + 2 * s.b[i]) * u + s.c[i];
        Vector3 v{static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])};
        if (v.sqrMagnitude() < 1e-12f) {
            // A repeated point has no direction of its own: take the chord of its neighbours.
            size_t n = points.size();
            size_t i0 = static_cast<size_t>(si), i1 = closed ? (i0 + 1) % n : std::min(i0 + 1, n - 1);
            v = points[i1] - points[i0];
            // When every point coincides, both chords are zero and the fixed forward vector is
            // used, so a zero vector is never normalised.
            if (v.sqrMagnitude() < 1e-12f) v = points[n - 1] - points[0];
            if (v.sqrMagnitude() < 1e-12f) v = Vector3::forward();
        }
        *tangent = v.normalized();
    }
}

void SplineTrack::Evaluate(double d, int& hint, Vector3* worldPosition, Vector3* worldTangent) const {
    // Without a curve the track object's own position and forward direction stand in, and the hint
    // is left unchanged.
    if (!EnsureBuilt()) {
        if (worldPosition) *worldPosition = transform->position();
        if (worldTangent) *worldTangent = transform->forward();
        return;
    }
    Vector3 p, t;
    EvaluateLocal(d, hint, worldPosition ? &p : nullptr, worldTangent ? &t : nullptr);
    if (worldPosition) *worldPosition = transform->TransformPoint(p);
    if (worldTangent) *worldTangent = transform->TransformDirection(t).normalized();
}

Vector3 SplineTrack::PositionAtDistance(float d) const {
    Vector3 p;
    // No cached segment, so each of these single queries does the full binary search.
    int hint = -1;
    Evaluate(d, hint, &p, nullptr);
    return p;
}

Vector3 SplineTrack::TangentAtDistance(float d) const {
    Vector3 t;
    int hint = -1;
    Evaluate(d, hint, nullptr, &t);
    return t;
}

Quaternion SplineTrack::OrientationAtDistance(float d) const {
    return Quaternion::LookRotation(TangentAtDistance(d), transform->up());
}
