/*
 * Turns control points into a closed spline, can sample it into an evenly spaced polyline, and
 * answers position, direction and nearest-point queries by distance along the loop. Queries go
 * through EnsureBuilt, which builds only when dirty_ is set, while Refresh also compares the
 * source points and pose with those of the last build. Build writes the spline, the polyline and
 * the records that SourceChanged reads, so these have to change together. The nearest-point
 * searches work on unwrapped distances, which may be negative or past the end of the loop, and
 * wrap their result last.
 */
#include "engine/paths/WaypointPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace nova {
namespace {
// An upper limit: the search ends sooner once its candidates are less than 2 cm apart.
constexpr int kRefinePasses = 6;
constexpr float kGlobalSpacing = 4.0f;  // metres between the first pass's candidates
constexpr int kMinSamples = 8;
constexpr int kMaxSamples = 20000;

// Same points, bit for bit: a single memcmp over the packed floats (equal bytes
// build the same path; a point rewritten as -0 for +0 merely rebuilds).
static_assert(std::is_trivially_copyable_v<Vec3> && sizeof(Vec3) == 3 * sizeof(float));
bool SameBytes(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

// A non-empty point list wins and the children are then ignored. The w of 1 makes the matrix's
// translation apply to the points; the children's positions are in world space already.
void WorldControlPoints(const WaypointPath& path, std::vector<Vec3>& out) {
    out.clear();
    const Transform& t = path.GetTransform();
    if (!path.points.empty()) {
        const Mat4 m = t.LocalToWorldMatrix();
        for (const Vec3& p : path.points) out.push_back(Vec3(m * Vec4(p, 1.0f)));
    } else {
        for (Transform* child : t.Children()) out.push_back(child->Position());
    }
}
}  // namespace

void WaypointPath::Reflect(Reflector& r) {
    r("points", points);
    dirty_ = true;
}

void WaypointPath::SetSampling(bool preSampled, int numberOfSamples) {
    // Clamped before the comparison: a setting of 5 is compared as 8, so the animator can pass it
    // every step without causing a rebuild each time.
    const int n = std::clamp(numberOfSamples, kMinSamples, kMaxSamples);
    if (preSampled == preSampled_ && n == samples_) return;
    preSampled_ = preSampled;
    samples_ = n;
    dirty_ = true;
}

bool WaypointPath::SourceChanged() const {
    // Once a step per follower: compare what the last build used, exactly.
    const Transform& t = GetTransform();
    if (t.LocalToWorldMatrix() != builtMatrix_) return true;
    // Recorded children mean that the last build used them, so a point list filled in since then
    // counts as a change.
    if (!points.empty()) return !builtChildren_.empty() || !SameBytes(points, builtLocal_);
    // The children are compared one by one only after one of them was touched.
    if (t.ChildrenVersion() == checkedChildrenVersion_) return false;
    const std::vector<Transform*>& children = t.Children();
    if (children.size() != builtChildren_.size()) return true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A child's world position follows from this object's matrix and its
        // local position as long as it is still a direct child.
        if (children[i] != builtChildren_[i] || children[i]->LocalPosition() != builtLocal_[i]) return true;
    }
    // The children were touched but still match, so their version is noted and the next check can
    // stop at the version test.
    checkedChildrenVersion_ = t.ChildrenVersion();
    return false;
}

void WaypointPath::Build() {
    ++builds_;
    WorldControlPoints(*this, builtFrom_);
    const Transform& t = GetTransform();
    builtMatrix_ = t.LocalToWorldMatrix();
    builtChildren_.clear();
    if (!points.empty()) {
        builtLocal_ = points;
    } else {
        builtLocal_.clear();
        for (const Transform* child : t.Children()) {
            builtChildren_.push_back(child);
            builtLocal_.push_back(child->LocalPosition());
        }
        checkedChildrenVersion_ = t.ChildrenVersion();
    }
    // A rebuild from the very same world points (the path marked changed, its
    // points not) keeps the spline: its arc-length table is the costly part.
    if (!splineBuilt_ || !SameBytes(builtFrom_, splineFrom_)) {
        spline_ = ClosedSpline(builtFrom_);
        splineFrom_ = builtFrom_;
        splineBuilt_ = true;
    }
    // The samples are made again even when the spline is kept, because a changed sampling mode or
    // count also leads here.
    polyline_.clear();
    // Cleared before the validity test, so a path with too few points is not built again by every
    // query.
    dirty_ = false;
    if (!spline_.Valid()) {
        if (!warned_)
            Log::warning("WaypointPath on \"{}\": a closed path needs at least 3 distinct points ({} given)",
                         GetGameObject().Name(), builtFrom_.size());
        warned_ = true;
        return;
    }
    // A path that becomes valid and later breaks again gets a new warning.
    warned_ = false;
    if (preSampled_) {
        polyline_.reserve(static_cast<std::size_t>(samples_));
        const float step = spline_.Length() / static_cast<float>(samples_);
        // The loop stops one step short of the full length, which would repeat sample 0; readers
        // join the last sample to the first by index.
        for (int i = 0; i < samples_; ++i) polyline_.push_back(spline_.PositionAt(step * static_cast<float>(i)));
    }
}

bool WaypointPath::Refresh() {
    if (dirty_ || SourceChanged()) Build();
    return spline_.Valid();
}

// The cheap check for queries. A moved child or path object, or a direct write to `points`, goes
// unnoticed here until Refresh runs.
bool WaypointPath::EnsureBuilt() {
    if (dirty_) Build();
    return spline_.Valid();
}

bool WaypointPath::Valid() { return EnsureBuilt(); }

float WaypointPath::Length() {
    if (!EnsureBuilt()) return 0.0f;
    return spline_.Length();
}

float WaypointPath::Wrap(float distance) {
    if (!EnsureBuilt()) return 0.0f;
    return spline_.Wrap(distance);
}

float WaypointPath::Delta(float from, float to) {
    if (!EnsureBuilt()) return 0.0f;
    return spline_.Delta(from, to);
}

Vec3 WaypointPath::PointAt(float distance) {
    // Without a usable curve the path object's own position stands in, so callers that need a real
    // path point check Valid first.
    if (!EnsureBuilt()) return GetTransform().Position();
    if (!preSampled_ || polyline_.empty()) return spline_.PositionAt(distance);
    const float step = spline_.Length() / static_cast<float>(polyline_.size());
    const float x = spline_.Wrap(distance) / step;
    std::size_t i = static_cast<std::size_t>(x);
    // Rounding can bring x up to the sample count itself. Otherwise, with 150 samples on a 300 m
    // loop the step is 2 m, and distance 5 gives x = 2.5: halfway between samples 2 and 3.
    if (i >= polyline_.size()) i = polyline_.size() - 1;
    const float f = std::clamp(x - static_cast<float>(i), 0.0f, 1.0f);
    const Vec3& a = polyline_[i];
    const Vec3& b = polyline_[(i + 1) % polyline_.size()];
    return a + (b - a) * f;
}

Vec3 WaypointPath::TangentAt(float distance) {
    if (!EnsureBuilt()) return GetTransform().Forward();
    if (!preSampled_ || polyline_.empty()) return spline_.TangentAt(distance);
    const float step = spline_.Length() / static_cast<float>(polyline_.size());
    // Taken between points half a step to either side, so the direction turns gradually across a
    // sample instead of jumping from one piece's direction to the next.
    const Vec3 d = PointAt(distance + 0.5f * step) - PointAt(distance - 0.5f * step);
    return Vector::Normalized(d);
}

float WaypointPath::NearestInWindow(const Vec3& p, float from, float to, int precision) {
    if (!EnsureBuilt()) return 0.0f;
    if (preSampled_ && !polyline_.empty()) return NearestOnPolyline(p, from, std::max(to, from));
    const int candidates = std::max(precision, 2);
    float lo = from, hi = std::max(to, from);
    float best = lo;
    float bestD = std::numeric_limits<float>::max();
    for (int pass = 0; pass < kRefinePasses; ++pass) {
        const float step = (hi - lo) / static_cast<float>(candidates);
        for (int i = 0; i <= candidates; ++i) {
            const float d = lo + step * static_cast<float>(i);
            const Vec3 q = PointAt(d);
            const float dist = glm::dot(q - p, q - p);
            if (dist < bestD) {
                bestD = dist;
                best = d;
            }
        }
        // With precision 8, an 8 m window has candidates 1 m apart, and the next window is 2 m
        // wide with candidates 0.25 m apart. The spacing then goes to 0.0625 and 0.0156 m, where
        // the search stops after four passes.
        if (step < 0.02f) break;
        lo = best - step;
        hi = best + step;
    }
    return spline_.Wrap(best);
}

// The sampled path is a closed polyline: project onto each of its pieces that
// the window touches, and keep the nearest point within the window.
float WaypointPath::NearestOnPolyline(const Vec3& p, float from, float to) const {
    const std::size_t n = polyline_.size();
    const float step = spline_.Length() / static_cast<float>(n);
    const long long first = static_cast<long long>(std::floor(from / step));
    const long long last = static_cast<long long>(std::floor(to / step));
    float best = from, bestD = std::numeric_limits<float>::max();
    for (long long k = first; k <= last; ++k) {
        // The second modulo brings a negative piece number into range: with 150 samples, piece -1
        // becomes 149.
        const std::size_t i = static_cast<std::size_t>(((k % static_cast<long long>(n)) + static_cast<long long>(n)) %
                                                       static_cast<long long>(n));
        const Vec3& a = polyline_[i];
        const Vec3 ab = polyline_[(i + 1) % n] - a;
        // Uses the unwrapped k, so that start can be compared with from and to even where the
        // window crosses the start of the loop.
        const float start = static_cast<float>(k) * step;
        // Limits the projection to the part of the piece inside the window. With a step of 2 and a
        // window from 3 to 9, piece 1 starts at 2 and gets lo = 0.5, and piece 4 starts at 8 and
        // gets hi = 0.5.
        const float lo = std::max(0.0f, (from - start) / step), hi = std::min(1.0f, (to - start) / step);
        const float len2 = glm::dot(ab, ab);
        const float f = std::clamp(len2 > 0 ? glm::dot(p - a, ab) / len2 : 0.0f, lo, hi);
        const Vec3 q = a + ab * f;
        const float dist = glm::dot(q - p, q - p);
        if (dist < bestD) {
            bestD = dist;
            best = start + f * step;
        }
    }
    return spline_.Wrap(best);
}

float WaypointPath::NearestGlobal(const Vec3& p, int precision) {
    if (!EnsureBuilt()) return 0.0f;
    const float length = spline_.Length();
    // A 100 m loop with precision 8 gets 25 candidates, 4 m apart, so a low precision does not
    // thin out the first pass on a long loop.
    const int coarse = std::max(precision, static_cast<int>(std::ceil(length / kGlobalSpacing)));
    // First pass over the whole loop, then narrow around the best candidate.
    float best = 0;
    float bestD = std::numeric_limits<float>::max();
    const float step = length / static_cast<float>(coarse);
    for (int i = 0; i < coarse; ++i) {
        const float d = step * static_cast<float>(i);
        const Vec3 q = PointAt(d);
        const float dist = glm::dot(q - p, q - p);
        if (dist < bestD) {
            bestD = dist;
            best = d;
        }
    }
    // The true nearest point can lie on either side of the best candidate, so the window reaches
    // one step both ways; from is negative when candidate 0 wins.
    return NearestInWindow(p, best - step, best + step, precision);
}

}  // namespace nova
