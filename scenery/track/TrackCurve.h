#pragma once
// The road's centre line as a smooth closed curve, with width, banking and the
// jumps' ramps and gaps, evaluated at any distance from the start line.
#include "engine/paths/ClosedSpline.h"
#include "scenery/track/TrackDescription.h"
#include "scenery/track/TrackFrame.h"

#include <vector>

namespace nova {

class TrackCurve {
public:
    explicit TrackCurve(const TrackDescription& track);

    bool Valid() const { return spline_.Valid(); }
    float Length() const { return spline_.Length(); }
    // Distance from the start line of a lap fraction in [0, 1).
    float DistanceAt(float fraction) const { return Wrap(fraction * Length()); }
    float Wrap(float distance) const { return spline_.Wrap(distance); }

    TrackFrame Frame(float distance) const;
    // The centre point (with the jumps' lift) at a distance, read from a table
    // sampled every kCentreSpacing metres: far cheaper than Frame, within a
    // millimetre of it on our bends.
    Vec3 CentreAt(float distance) const;
    static constexpr float kCentreSpacing = 0.5f;
    // Signed horizontal curvature (1/m) of the centre line; positive turns right.
    float Curvature(float distance) const;
    // The same read from a table sampled every kCentreSpacing metres (for
    // per-step use: no spline search).
    float CurvatureAt(float distance) const;
    // True inside a jump's gap.
    bool InGap(float distance) const;
    // Extra height of a jump's kicker at a distance (0 elsewhere).
    float Lift(float distance) const;
    // The walls of the segment the distance lies on.
    WallSides WallsAt(float distance) const;
    // Distance of control point i from the start line.
    float DistanceOfPoint(int i) const;
    int PointCount() const { return static_cast<int>(points_.size()); }

    struct Jump {
        float rampStart, gapStart, gapEnd, rampHeight;
    };
    const std::vector<Jump>& Jumps() const { return jumps_; }

private:
    float SplineDistance(float distance) const { return spline_.Wrap(distance + startOffset_); }
    float Scalar(const std::vector<float>& values, int segment, float t) const;

    std::vector<TrackControlPoint> points_;
    ClosedSpline spline_;
    float startOffset_ = 0;          // spline distance of the start line
    std::vector<float> widths_;
    std::vector<float> bankings_;    // resolved (automatic where unset)
    std::vector<Jump> jumps_;        // in distances from the start line
    std::vector<Vec3> centres_;      // Frame(i * spacing).position, i = 0 .. n - 1
    std::vector<float> curvatures_;  // Curvature(i * spacing)
    float centreSpacing_ = kCentreSpacing;
};

}  // namespace nova
