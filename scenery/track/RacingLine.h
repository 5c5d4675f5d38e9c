#pragma once
// The racing line: a lateral offset along the lap that moves to the inside of
// bends (measured from the centre line's curvature, smoothed so the line
// sweeps in and out), and the lines of the computer ships, each its own
// mix of the racing line, a lane and a slow weave, so they do not all take
// one line.
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackLayout.h"

#include <vector>

namespace nova {

class RacingLine {
public:
    static constexpr float kSpacing = 2.0f;      // metres between table entries
    static constexpr float kShipMargin = 2.5f;   // metres kept from the edges
    static constexpr float kObstacleClearance = 4.5f;  // metres between a line and an obstacle's side
    static constexpr float kObstacleLeadIn = 40.0f;    // metres over which a line moves aside before one

    // Ships' lines swing clear of the obstacles on the way.
    explicit RacingLine(const TrackCurve& curve, std::vector<TrackObstacleSpot> obstacles = {});

    // Metres right of the centre line (negative: left).
    float Offset(float distance) const;
    // The line of computer ship `index` (0, 1, ...): metres right of the centre.
    float ShipOffset(int index, float distance) const;
    // Points of ship `index`'s line every `spacing` metres, `height` above the
    // road, starting at the start line.
    std::vector<Vec3> ShipPoints(int index, float spacing, float height) const;
    float Usable(float distance) const;  // half width minus the margin

private:
    float Sample(const std::vector<float>& table, float distance) const;
    float ClearOfObstacles(float offset, float distance) const;
    const TrackCurve& curve_;
    std::vector<TrackObstacleSpot> obstacles_;
    std::vector<float> offset_;  // fraction of the usable half width, -1..1
};

}  // namespace nova
