/*
 * Turns a track's control points into a closed curve that can be asked for position, axes, width,
 * banking, walls and jump lift at any distance from the start line. Callers count metres from the
 * start line, while the spline counts from its own origin; startOffset_ joins the two. The
 * constructor resolves widths, bankings and jumps first, then samples Frame and Curvature into
 * evenly spaced tables. CentreAt and CurvatureAt blend neighbouring table entries instead of
 * searching the spline.
 */
#include "scenery/track/TrackCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nova {
namespace {
constexpr float kCurvatureHalfSpan = 8.0f;  // metres either side when measuring a bend

std::vector<Vec3> Positions(const TrackDescription& track) {
    std::vector<Vec3> out;
    out.reserve(track.points.size());
    for (const auto& p : track.points) out.push_back(p.position);
    return out;
}
}  // namespace

TrackCurve::TrackCurve(const TrackDescription& track) : points_(track.points), spline_(Positions(track), 64) {
    // Leaving here keeps the tables and jumps empty, so CentreAt and CurvatureAt take their direct
    // fallbacks.
    if (!spline_.Valid() || spline_.SegmentCount() != static_cast<int>(points_.size())) {
        // Repeated points were dropped by the spline: keep the attributes in step.
        spline_ = ClosedSpline();
        return;
    }
    // Must come before the banking loop: DistanceOfPoint and Curvature both shift by this offset.
    startOffset_ = spline_.Wrap(track.startAt * spline_.Length());
    for (const auto& p : points_) widths_.push_back(p.width);
    for (int i = 0; i < PointCount(); ++i) {
        const auto& p = points_[static_cast<std::size_t>(i)];
        if (p.banking) {
            bankings_.push_back(*p.banking);
        } else {
            // With the default 900 degrees per 1/m, a right bend of 100 m radius gives 0.01 * 900
            // = 9 degrees; at 50 m the 18 degrees are cut to 16.
            const float k = Curvature(DistanceOfPoint(i));
            bankings_.push_back(
                Mathf::Clamp(k * track.autoBankingPerCurvature, -track.autoBankingMax, track.autoBankingMax));
        }
    }
    for (const auto& j : track.jumps) {
        Jump jump;
        // Only gapStart is wrapped. rampStart may be negative and gapEnd may pass the lap length,
        // so that their differences stay the true ramp and gap lengths.
        jump.gapStart = DistanceAt(j.at);
        jump.rampStart = jump.gapStart - j.rampLength;
        jump.gapEnd = jump.gapStart + j.gap;
        jump.rampHeight = j.rampHeight;
        jumps_.push_back(jump);
    }
    // Rounding up and then dividing the length evenly lets the last entry join entry 0 without a
    // short step: 1000.2 m gives 2001 samples.
    const int samples = std::max(3, static_cast<int>(std::ceil(Length() / kCentreSpacing)));
    centreSpacing_ = Length() / static_cast<float>(samples);
    centres_.reserve(static_cast<std::size_t>(samples));
    curvatures_.reserve(static_cast<std::size_t>(samples));
    // Frame reads widths_, bankings_ and jumps_, so this loop has to come last.
    for (int i = 0; i < samples; ++i) {
        centres_.push_back(Frame(centreSpacing_ * static_cast<float>(i)).position);
        curvatures_.push_back(Curvature(centreSpacing_ * static_cast<float>(i)));
    }
}

namespace {
// The table entries on either side of a wrapped distance and the fraction
// between them. x (the distance in table steps) is at least 0 and far below
// 2^24, so its whole part is exact as an integer and equals its floor.
struct TableSpot {
    std::size_t i, next;
    float f;
};
TableSpot SpotOf(float x, std::size_t n) {
    const auto whole = static_cast<std::uint32_t>(x);
    std::size_t i = whole;
    // Division can round a distance just short of the lap up to n; that lands on entry 0.
    if (i >= n) i %= n;
    return {i, i + 1 == n ? 0 : i + 1, x - static_cast<float>(whole)};
}
}  // namespace

Vec3 TrackCurve::CentreAt(float distance) const {
    if (centres_.empty()) return Frame(distance).position;
    const TableSpot at = SpotOf(Wrap(distance) / centreSpacing_, centres_.size());
    return glm::mix(centres_[at.i], centres_[at.next], at.f);
}

float TrackCurve::CurvatureAt(float distance) const {
    if (curvatures_.empty()) return Curvature(distance);
    const TableSpot at = SpotOf(Wrap(distance) / centreSpacing_, curvatures_.size());
    return curvatures_[at.i] + (curvatures_[at.next] - curvatures_[at.i]) * at.f;
}

float TrackCurve::DistanceOfPoint(int i) const { return spline_.Wrap(spline_.DistanceOfPoint(i) - startOffset_); }

// Compares the level headings 8 m behind and ahead, so climbing does not count as turning. On a
// 100 m radius they differ by 0.16 rad, and 0.16 / 16 = 0.01.
float TrackCurve::Curvature(float distance) const {
    if (!Valid()) return 0.0f;
    const float sd = SplineDistance(distance);
    Vec3 a = spline_.TangentAt(sd - kCurvatureHalfSpan);
    Vec3 b = spline_.TangentAt(sd + kCurvatureHalfSpan);
    a.y = 0;
    b.y = 0;
    a = Vector::Normalized(a);
    b = Vector::Normalized(b);
    // cross(a, b).y is positive when the heading turns right (x right, z forward).
    const float turn = std::atan2(glm::cross(a, b).y, glm::dot(a, b));
    return turn / (2 * kCurvatureHalfSpan);
}

// Catmull-Rom blend from point `segment` (t = 0) to the next (t = 1), with indices wrapped round
// the loop. v must not be empty. Widths 10, 16, 16, 10 give 16.75 at t = 0.5, which the clamp
// returns to 16.
float TrackCurve::Scalar(const std::vector<float>& v, int segment, float t) const {
    const int n = static_cast<int>(v.size());
    auto at = [&](int i) { return v[static_cast<std::size_t>(((i % n) + n) % n)]; };
    const float p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    const float t2 = t * t, t3 = t2 * t;
    const float value =
        0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
    // No overshoot beyond the two neighbours.
    return Mathf::Clamp(value, std::min(p1, p2), std::max(p1, p2));
}

// With a 20 m ramp, 2 m height and 12 m gap, the lift is 0.5 at x = 10, 2 at the lip and 1 halfway
// over the gap. Where jumps overlap, the first in the list wins.
float TrackCurve::Lift(float distance) const {
    const float L = Length();
    for (const Jump& j : jumps_) {
        const float ramp = j.gapStart - j.rampStart;
        const float gap = j.gapEnd - j.gapStart;
        float x = std::fmod(distance - j.rampStart, L);
        // fmod keeps the sign of its input; adding L makes x the forward distance from the ramp,
        // even across the start line.
        if (x < 0) x += L;
        if (x <= ramp) {
            const float u = ramp > 0 ? x / ramp : 1.0f;
            return j.rampHeight * u * u;  // a kicker: steepest at the lip
        }
        // A zero gap never enters this branch, so nothing is divided by zero.
        if (x < ramp + gap) return j.rampHeight * (1.0f - (x - ramp) / gap);
    }
    return 0.0f;
}

// The gap includes its start but not its end.
bool TrackCurve::InGap(float distance) const {
    const float L = Length();
    for (const Jump& j : jumps_) {
        float x = std::fmod(distance - j.gapStart, L);
        if (x < 0) x += L;
        if (x < j.gapEnd - j.gapStart) return true;
    }
    return false;
}

WallSides TrackCurve::WallsAt(float distance) const {
    if (!Valid() || InGap(distance)) return WallSides::None;
    int seg;
    float t;
    spline_.ParameterAt(SplineDistance(distance), seg, t);
    return points_[static_cast<std::size_t>(seg)].walls;
}

TrackFrame TrackCurve::Frame(float distance) const {
    TrackFrame f;
    if (!Valid()) return f;
    f.distance = Wrap(distance);
    int seg;
    float t;
    spline_.ParameterAt(SplineDistance(f.distance), seg, t);
    const float lift = Lift(f.distance);
    f.position = spline_.Position(seg, t) + Axis::Up * lift;
    // Rise per metre, from lifts 0.25 m either side. It is added to a unit tangent, since the raw
    // derivative's length would distort the slope.
    const float slope = (Lift(f.distance + 0.25f) - Lift(f.distance - 0.25f)) / 0.5f;
    f.tangent = Vector::Normalized(Vector::Normalized(spline_.Derivative(seg, t)) + Axis::Up * slope);
    f.halfWidth = 0.5f * Scalar(widths_, seg, t);
    f.banking = Scalar(bankings_, seg, t);
    f.road = !InGap(f.distance);

    // Removes the part of world up that lies along the tangent, leaving an unbanked up square to
    // the road.
    Vec3 up0 = Vector::Normalized(Axis::Up - f.tangent * glm::dot(Axis::Up, f.tangent));
    if (glm::length(up0) < 0.5f) up0 = Axis::Up;  // vertical road: never happens on our tracks
    const Vec3 right0 = Vector::Normalized(glm::cross(up0, f.tangent));
    // Turning both axes by the same angle keeps them square and of unit length. At 9 degrees on a
    // level 16 m road, the right edge sits 8 * sin(9°), about 1.25 m, below the centre.
    const float b = f.banking * Mathf::Deg2Rad;
    // Positive banking tips the surface towards the right: the right edge goes down.
    f.up = up0 * std::cos(b) + right0 * std::sin(b);
    f.right = right0 * std::cos(b) - up0 * std::sin(b);
    return f;
}

}  // namespace nova
