#pragma once
// A smooth closed curve through control points: centripetal Catmull-Rom
// (alpha 0.5, so it neither cusps nor overshoots on uneven spacing), with an
// arc-length table so it can be evaluated by distance along the curve.
// Arithmetic is done in double precision; a 3 km loop keeps millimetre accuracy.
#include "engine/core/Math.h"

#include <vector>

namespace nova {

class ClosedSpline {
public:
    ClosedSpline() = default;
    // At least 3 distinct points are needed; fewer gives an empty spline.
    // `stepsPerSegment` sets the arc-length table's resolution.
    explicit ClosedSpline(const std::vector<Vec3>& points, int stepsPerSegment = 48);

    bool Valid() const { return valid_; }
    int SegmentCount() const { return static_cast<int>(points_.size()); }
    float Length() const { return static_cast<float>(length_); }
    const std::vector<Vec3>& ControlPoints() const { return points_; }

    // Position and unit tangent at a parameter: segment index (from control
    // point i to i + 1) plus t in [0, 1].
    Vec3 Position(int segment, float t) const;
    Vec3 Derivative(int segment, float t) const;  // d position / d t
    // By distance along the curve (wrapped into [0, Length)).
    Vec3 PositionAt(float distance) const;
    Vec3 TangentAt(float distance) const;
    // Segment and t at a distance.
    void ParameterAt(float distance, int& segment, float& t) const;
    // Distance of control point i along the curve (point 0 is at 0).
    float DistanceOfPoint(int i) const;
    // Wraps any distance into [0, Length). A distance already there comes
    // back as it is, without the division (the usual case, many times a step).
    float Wrap(float distance) const {
        const double d = distance;
        return valid_ && d >= 0 && d < length_ ? distance : WrapOutside(distance);
    }
    // Signed shortest difference b - a along the loop, in (-Length/2, Length/2].
    float Delta(float a, float b) const;
    // std::fmod(x, lap) (lap > 0), without the library call for x less than a
    // lap out of [0, lap).
    static double LapRemainder(double x, double lap);

private:
    struct Knots {
        glm::dvec3 p0, p1, p2, p3;
        double t0, t1, t2, t3;
    };
    float WrapOutside(float distance) const;
    Knots SegmentKnots(int segment) const;
    const Knots& KnotsOf(int segment) const {
        const int n = SegmentCount();
        return knots_[static_cast<std::size_t>(((segment % n) + n) % n)];
    }
    void Evaluate(int segment, double s, glm::dvec3* position, glm::dvec3* derivative) const;

    std::vector<Vec3> points_;
    std::vector<Knots> knots_;   // each segment's, worked out once
    std::vector<double> table_;  // cumulative length at each table step
    std::vector<double> pointDistance_;
    int steps_ = 48;
    double length_ = 0;
    bool valid_ = false;
};

}  // namespace nova
