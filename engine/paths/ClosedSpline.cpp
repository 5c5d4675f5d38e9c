/*
 * Turns control points into a closed curve that can be queried by segment or by distance. The
 * constructor thins the points, stores each segment's knots, then integrates the curve's speed
 * into a cumulative length table; the knots must come first because Evaluate reads them. Distance
 * queries go through ParameterAt, which wraps the distance, searches the table and refines the
 * result before Position or Derivative evaluates it. While valid_ is false, position and distance
 * queries return zero.
 */
#include "engine/paths/ClosedSpline.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// Consecutive points kept by the constructor give gaps of about 0.01 or more, so this floor is a
// backstop that keeps Evaluate's divisors above zero.
constexpr double kMinKnotGap = 1e-4;

double KnotGap(const glm::dvec3& a, const glm::dvec3& b) {
    // Centripetal parameterisation: the square root of the chord length.
    return std::max(std::sqrt(glm::length(b - a)), kMinKnotGap);
}
}  // namespace

ClosedSpline::ClosedSpline(const std::vector<Vec3>& points, int stepsPerSegment)
    : points_(points), steps_(std::max(stepsPerSegment, 4)) {
    // Drop points that repeat their predecessor (they would make a zero-length segment).
    points_.erase(std::unique(points_.begin(), points_.end(),
                              [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }),
                  points_.end());
    while (points_.size() > 1 && glm::length(points_.front() - points_.back()) < 1e-4f) points_.pop_back();
    // Clearing the points makes SegmentCount() 0, and valid_ stays false, so queries return before
    // they take a modulo by that count.
    if (points_.size() < 3) {
        points_.clear();
        return;
    }
    const int n = SegmentCount();
    knots_.reserve(static_cast<std::size_t>(n));
    for (int seg = 0; seg < n; ++seg) knots_.push_back(SegmentKnots(seg));
    // One entry more than there are steps: 3 segments of 48 steps give 145 entries, from 0 at
    // point 0 to the full lap.
    table_.assign(static_cast<std::size_t>(n * steps_ + 1), 0.0);
    pointDistance_.assign(static_cast<std::size_t>(n + 1), 0.0);
    // Three-point Gauss-Legendre on every table step.
    static const double gx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static const double gw[3] = {0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
    double total = 0;
    for (int seg = 0; seg < n; ++seg) {
        pointDistance_[static_cast<std::size_t>(seg)] = total;
        for (int k = 0; k < steps_; ++k) {
            const double a = static_cast<double>(k) / steps_, b = static_cast<double>(k + 1) / steps_;
            double sum = 0;
            for (int g = 0; g < 3; ++g) {
                glm::dvec3 d;
                // Evaluate is called directly because Derivative returns zero until valid_ is set
                // at the end.
                Evaluate(seg, 0.5 * (a + b) + 0.5 * (b - a) * gx[g], nullptr, &d);
                sum += gw[g] * glm::length(d);
            }
            // The Gauss weights sum to 2, the width of [-1, 1], so half the step's width scales
            // the sum to this step.
            total += 0.5 * (b - a) * sum;
            table_[static_cast<std::size_t>(seg * steps_ + k + 1)] = total;
        }
    }
    pointDistance_[static_cast<std::size_t>(n)] = total;
    length_ = total;
    valid_ = length_ > 1e-6;
}

ClosedSpline::Knots ClosedSpline::SegmentKnots(int segment) const {
    const int n = SegmentCount();
    // The double modulo also wraps negative indices: with n = 5, -1 gives -1, then 4, so segment 0
    // takes the last point as its p0.
    auto at = [&](int i) { return glm::dvec3(points_[static_cast<std::size_t>(((i % n) + n) % n)]); };
    Knots k;
    k.p0 = at(segment - 1);
    k.p1 = at(segment);
    k.p2 = at(segment + 1);
    k.p3 = at(segment + 2);
    k.t0 = 0;
    k.t1 = k.t0 + KnotGap(k.p0, k.p1);
    k.t2 = k.t1 + KnotGap(k.p1, k.p2);
    k.t3 = k.t2 + KnotGap(k.p2, k.p3);
    return k;
}

void ClosedSpline::Evaluate(int segment, double s, glm::dvec3* position, glm::dvec3* derivative) const {
    // Barry-Goldman pyramid and its derivative.
    const Knots& k = KnotsOf(segment);
    // s from 0 to 1 covers only t1 to t2, so the segment runs from p1 to p2; p0 and p3 just shape
    // its ends.
    const double u = k.t1 + s * (k.t2 - k.t1);
    const glm::dvec3 a1 = ((k.t1 - u) * k.p0 + (u - k.t0) * k.p1) / (k.t1 - k.t0);
    const glm::dvec3 a2 = ((k.t2 - u) * k.p1 + (u - k.t1) * k.p2) / (k.t2 - k.t1);
    const glm::dvec3 a3 = ((k.t3 - u) * k.p2 + (u - k.t2) * k.p3) / (k.t3 - k.t2);
    const glm::dvec3 b1 = ((k.t2 - u) * a1 + (u - k.t0) * a2) / (k.t2 - k.t0);
    const glm::dvec3 b2 = ((k.t3 - u) * a2 + (u - k.t1) * a3) / (k.t3 - k.t1);
    if (position) *position = ((k.t2 - u) * b1 + (u - k.t1) * b2) / (k.t2 - k.t1);
    if (derivative) {
        const glm::dvec3 da1 = (k.p1 - k.p0) / (k.t1 - k.t0);
        const glm::dvec3 da2 = (k.p2 - k.p1) / (k.t2 - k.t1);
        const glm::dvec3 da3 = (k.p3 - k.p2) / (k.t3 - k.t2);
        const glm::dvec3 db1 = (a2 - a1) / (k.t2 - k.t0) + ((k.t2 - u) * da1 + (u - k.t0) * da2) / (k.t2 - k.t0);
        const glm::dvec3 db2 = (a3 - a2) / (k.t3 - k.t1) + ((k.t3 - u) * da2 + (u - k.t1) * da3) / (k.t3 - k.t1);
        // Product rule on the last blend, as for db1 and db2; this is per unit of u, and the
        // factor t2 - t1 below converts it to per unit of s.
        const glm::dvec3 dc = (b2 - b1) / (k.t2 - k.t1) + ((k.t2 - u) * db1 + (u - k.t1) * db2) / (k.t2 - k.t1);
        *derivative = dc * (k.t2 - k.t1);
    }
}

Vec3 ClosedSpline::Position(int segment, float t) const {
    if (!valid_) return Vec3(0.0f);
    glm::dvec3 p;
    Evaluate(((segment % SegmentCount()) + SegmentCount()) % SegmentCount(), std::clamp(t, 0.0f, 1.0f), &p, nullptr);
    return Vec3(p);
}

Vec3 ClosedSpline::Derivative(int segment, float t) const {
    if (!valid_) return Vec3(0.0f);
    glm::dvec3 d;
    Evaluate(((segment % SegmentCount()) + SegmentCount()) % SegmentCount(), std::clamp(t, 0.0f, 1.0f), nullptr, &d);
    return Vec3(d);
}

// fmod(x, length_) for x less than a lap from [0, length_) is x itself, or x
// less one lap (exact: the remainder is representable, and so is x - length_
// then): the library's remainder only for the rest. The same results, without
// its cost in the followers' many wraps a step.
double ClosedSpline::LapRemainder(double x, double lap) {
    if (x >= lap && x < 2 * lap) return x - lap;
    if (x > -lap && x < lap) return x;
    return std::fmod(x, lap);
}

float ClosedSpline::WrapOutside(float distance) const {
    if (!valid_) return 0.0f;
    // The remainder keeps the sign of its input: on a lap of 100, -30 stays -30 and then becomes
    // 70. A tiny negative plus a lap can round to the lap itself, which the last check turns into
    // 0.
    double d = LapRemainder(static_cast<double>(distance), length_);
    if (d < 0) d += length_;
    if (d >= length_) d = 0;
    return static_cast<float>(d);
}

float ClosedSpline::Delta(float a, float b) const {
    if (!valid_) return 0.0f;
    // On a lap of 100, from 90 to 10 is -80, which becomes 20. Exactly half a lap comes out
    // positive whichever way it is measured.
    double d = LapRemainder(static_cast<double>(b) - a, length_);
    if (d <= -length_ / 2) d += length_;
    if (d > length_ / 2) d -= length_;
    return static_cast<float>(d);
}

void ClosedSpline::ParameterAt(float distance, int& segment, float& t) const {
    segment = 0;
    t = 0;
    if (!valid_) return;
    const double d = Wrap(distance);
    // The first entry greater than d ends the step that contains d, so the step's index is one
    // less.
    auto it = std::upper_bound(table_.begin(), table_.end(), d);
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - table_.begin() - 1, 0));
    // Stops at the last step, so that table_[k + 1] exists even when d reaches the final entry.
    k = std::min(k, table_.size() - 2);
    const double a = table_[k], b = table_[k + 1];
    double local = b > a ? (d - a) / (b - a) : 0.0;
    // With 48 steps, k = 100 is step 4 of segment 2.
    segment = static_cast<int>(k) / steps_;
    double s = (static_cast<double>(k % static_cast<std::size_t>(steps_)) + local) / steps_;
    // One Newton step on the speed removes the linear-interpolation error.
    glm::dvec3 der;
    Evaluate(segment, s, nullptr, &der);
    const double speed = glm::length(der);
    if (speed > 1e-9) {
        // Length from the table step's start to s, by the midpoint rule.
        const double s0 = static_cast<double>(k % static_cast<std::size_t>(steps_)) / steps_;
        glm::dvec3 mid;
        Evaluate(segment, 0.5 * (s0 + s), nullptr, &mid);
        const double covered = a + glm::length(mid) * (s - s0);
        // The remaining distance over the speed is the correction in s: 0.02 short at speed 10
        // adds 0.002. The clamp keeps the result inside this segment.
        s = std::clamp(s + (d - covered) / speed, 0.0, 1.0);
    }
    t = static_cast<float>(s);
}

Vec3 ClosedSpline::PositionAt(float distance) const {
    int seg;
    float t;
    ParameterAt(distance, seg, t);
    return Position(seg, t);
}

Vec3 ClosedSpline::TangentAt(float distance) const {
    int seg;
    float t;
    ParameterAt(distance, seg, t);
    return Vector::Normalized(Derivative(seg, t));
}

float ClosedSpline::DistanceOfPoint(int i) const {
    if (!valid_) return 0.0f;
    // Index n wraps to point 0 and gives 0, not the lap length.
    const int n = SegmentCount();
    return static_cast<float>(pointDistance_[static_cast<std::size_t>(((i % n) + n) % n)]);
}

}  // namespace nova
