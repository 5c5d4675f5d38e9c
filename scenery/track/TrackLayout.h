#pragma once
// Where things go on a track: the checkpoint volumes (in course order,
// checkpoint 0 on the start line), the start line, the spawn pose and the
// start grid behind it, item and boost regions, obstacles, meteors, and the
// fly-over route of the panning camera.
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackDescription.h"
#include "scenery/track/TrackFrame.h"

#include <vector>

namespace nova {

struct TrackMeteorPlacement {
    TrackPose pose;
    float radius = 2;
    float amplitude = 0;
    float frequency = 1;
};

// An obstacle as the lines round it: where it stands along the lap and across
// the road, and how far it reaches either way.
struct TrackObstacleSpot {
    float distance = 0;   // metres from the start line
    float lateral = 0;    // metres right of the centre line
    float halfAcross = 1;
    float halfAlong = 1;
};

struct FlyOverKeyData {
    float time = 0;   // seconds from the start of the fly-over
    TrackPose pose;   // the camera looks along the pose's forward axis
};

class TrackLayout {
public:
    static constexpr float kSpawnBehindStart = 16.0f;  // metres behind the start line
    static constexpr float kSpawnHeight = 1.0f;        // metres above the road
    static constexpr float kFlyOverSeconds = 8.0f;

    TrackLayout(const TrackCurve& curve, const TrackDescription& track);

    int CheckpointCount() const { return static_cast<int>(checkpointDistances_.size()); }
    const std::vector<float>& CheckpointDistances() const { return checkpointDistances_; }
    std::vector<TrackBox> Checkpoints() const;
    TrackPose StartLine() const;
    // Where the race director stands (the player's ship is spawned there).
    TrackPose Spawn() const;
    // `count` staggered grid slots behind the start line, two abreast.
    std::vector<TrackPose> Grid(int count) const;
    std::vector<TrackBox> ItemRegions() const;
    std::vector<TrackBox> BoostRegions() const;
    std::vector<TrackBox> Obstacles() const;
    std::vector<TrackObstacleSpot> ObstacleSpots() const;
    std::vector<TrackMeteorPlacement> Meteors() const;
    std::vector<FlyOverKeyData> FlyOver() const;

private:
    const TrackCurve& curve_;
    const TrackDescription& track_;
    std::vector<float> checkpointDistances_;
};

}  // namespace nova
