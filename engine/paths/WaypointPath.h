#pragma once
// A closed, smooth path for a computer ship: a loop through control points,
// given as a point list (local to the path object) or, when the list is empty,
// as the path object's children in order. Queries are in world space and by
// distance along the loop.
//
// Two ways to evaluate: the exact curve (centripetal Catmull-Rom with an
// arc-length table), or, when pre-sampled, a polyline of `numberOfSamples`
// points spaced evenly along the curve, which is cheaper to query.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/paths/ClosedSpline.h"

#include <cstdint>
#include <vector>

namespace nova {

class WaypointPath : public Component {
public:
    std::vector<Vec3> points;  // local to this object; empty: use the children

    void Reflect(Reflector& r) override;

    // Evaluation mode (the path animator keeps it in line with its settings).
    void SetSampling(bool preSampled, int numberOfSamples);
    bool IsPreSampled() const { return preSampled_; }
    int NumberOfSamples() const { return samples_; }

    // Rebuilds from the points (or children) and the object's pose when they
    // changed (the follower calls it once a step; queries only rebuild after
    // an edit through this class or a reflected write). False, with one logged
    // warning, for fewer than 3 distinct points.
    bool Refresh();
    bool Valid();

    // Counts the builds (a changed count: the path's points may have changed).
    std::uint64_t BuildCount() const { return builds_; }
    float Length();
    Vec3 PointAt(float distance);
    Vec3 TangentAt(float distance);
    float Wrap(float distance);
    float Delta(float from, float to);  // shortest signed difference along the loop

    // Distance of the path point nearest to `p` among [from, to] (to >= from,
    // taken along the loop): `precision` candidates per pass, each pass
    // narrowing to the best one's neighbourhood.
    float NearestInWindow(const Vec3& p, float from, float to, int precision);
    // The same over the whole loop (for re-acquiring a ship).
    float NearestGlobal(const Vec3& p, int precision);

private:
    float NearestOnPolyline(const Vec3& p, float from, float to) const;
    bool SourceChanged() const;
    bool EnsureBuilt();
    void Build();

    ClosedSpline spline_;
    std::vector<Vec3> polyline_;          // world, when pre-sampled
    std::vector<Vec3> builtFrom_;         // world control points of the last build
    std::vector<Vec3> splineFrom_;        // those the spline was made from
    bool splineBuilt_ = false;
    // What the last build was made from, compared exactly by the per-step check
    // (cheaper than transforming every point again).
    Mat4 builtMatrix_{1.0f};              // this object's local-to-world matrix
    std::vector<Vec3> builtLocal_;        // the points, or the children's local positions
    std::vector<const Transform*> builtChildren_;
    mutable std::uint32_t checkedChildrenVersion_ = 0;  // the children's version last found unchanged
    bool preSampled_ = false;
    int samples_ = 100;
    bool dirty_ = true;
    std::uint64_t builds_ = 0;
    bool warned_ = false;
};

}  // namespace nova
