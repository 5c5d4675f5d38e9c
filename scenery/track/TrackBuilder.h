#pragma once
// Builds a race scene's track objects from a track description:
//
//   "Track"            TrackInfo (name, length, laps, the curve)
//   "Road"             tag/layer "Road": the surface (static triangle mesh);
//                      children "RoadGlow" (edge strips, dashes, wall rims),
//                      "RoadChevrons" (scrolling arrows), "RoadUnderside"
//   "SideWalls"        tag/layer "SideWalls": "LeftWall", "RightWall" (static meshes)
//   "TrackBoundary"    tag "TrackBoundary": "Boundary_i" trigger boxes under the road,
//                      "Edge_i" trigger boxes standing beside the road where a wall is missing
//   "CheckPoints"      tag "CheckPoints": "CheckPoint_0".."CheckPoint_N-1", trigger
//                      boxes in course order, CheckPoint_0 on the start line
//   "EndingGame"       tag "EndingGame" on the start line: finish trigger box,
//                      children "LapMarker_1".."LapMarker_L" (inactive)
//   "StartGate"        the arch over the start line (visual)
//   "Paths"            "Path_0".."Path_K-1": WaypointPath, PathFollower and
//                      WaypointPathAnimator along each computer ship's line
//   "SpawnPoints"      "PlayerSpawn" (the race director's place), "Grid_0".."Grid_K-1"
//   "Items"            tag "Items": "ItemRegion_i" (tag/layer "Items", trigger boxes)
//   "BoostRegions"     tag "BoostRegion": "BoostRegion_i" (tag/layer "BoostRegion", triggers)
//   "Obstacles"        tag "Obstacles": "Obstacle_i" (tag/layer "Obstacles", solid boxes)
//   "Meteors"          tag "Meteor": "Meteor_i" (tag "Meteor", layer "Obstacles", trigger spheres)
//   "Directional Light", "Scenery" (TrackAtmosphere; turning "Planet_i" and "MeteorField_i")
//   "FlyOverRoute"     FlyOverRoute: the panning camera's poses
//
// Nothing is created when the description does not make a valid loop.
#include "scenery/track/TrackDescription.h"

#include <string>

namespace nova {

class Engine;
class GameObject;

struct TrackBuildOptions {
    int laps = 3;               // lap markers under "EndingGame"
    int paths = 7;              // computer-ship paths under "Paths"
    float pathSpacing = 8.0f;   // metres between path points
    float pathHeight = 0.8f;    // path points above the road (the ships' hover height)
    // Path settings until the race director applies the track's quality entry.
    float velocityBias = 0.1f;
    bool isPreSampledPath = true;
    int numberOfSamples = 150;
    int precision = 8;
    float lerpFactor = 4.0f;
    // The arrows as a scrolling additive strip over the road (a second layer of
    // pixels); without it they are painted into the road's own texture, still.
    bool chevronOverlay = true;
};

class TrackBuilder {
public:
    // Returns the "Track" root, or null (logged) when the track is unusable.
    static GameObject* Build(Engine& engine, const TrackDescription& track, const TrackBuildOptions& options);
    // Loads content/tracks/NAME.json and builds it.
    static GameObject* BuildNamed(Engine& engine, const std::string& name, const TrackBuildOptions& options);
};

}  // namespace nova
