#pragma once
// What a track file (content/tracks/NAME.json) says: a closed loop of control
// points with width, banking and height, which segments have walls, the jumps,
// where checkpoints, item regions, boost regions, obstacles and meteors go,
// where the start line is, and the scenery around it.
//
// Places along the loop are given as "at": a fraction of the lap in [0, 1),
// counted from the start line in the direction of travel. Places across the
// road are "lateral": -1 is the left edge, +1 the right edge.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace nova {

enum class WallSides { None = 0, Left = 1, Right = 2, Both = 3 };

struct TrackControlPoint {
    Vec3 position{0.0f};            // x, height, z of the road's centre line
    float width = 16.0f;            // metres, edge to edge
    std::optional<float> banking;   // degrees; positive lowers the right edge. Unset: from the curve
    WallSides walls = WallSides::Both;  // for the segment from this point to the next
};

struct TrackJump {
    float at = 0;             // where the gap begins
    float rampLength = 20;    // metres of kicker before the gap
    float rampHeight = 2;     // metres the kicker lifts the road at its lip
    float gap = 12;           // metres without road
};

struct TrackItemRow {
    float at = 0;
    std::vector<float> lateral;  // one item region per entry
};

struct TrackBoostPad {
    float at = 0;
    float lateral = 0;
    float length = 10;  // metres along the road
    float width = 4;    // metres across
};

struct TrackObstacle {
    float at = 0;
    float lateral = 0;
    Vec3 size{2, 3, 2};  // metres: across, up, along
};

struct TrackMeteor {
    float at = 0;
    float lateral = 0;
    float height = 5;       // metres above the road
    float radius = 2;       // metres
    float amplitude = 0;    // metres of swing across the road
    float frequency = 1;    // radians per second
};

// A stretch of road closed in: a tunnel (a lined arch over the road with
// glowing ribs) or a canyon (rock faces rising on both sides). Both are
// scenery; the side walls still keep ships on the road.
enum class EnclosureKind { Tunnel, Canyon };

struct TrackEnclosure {
    EnclosureKind kind = EnclosureKind::Tunnel;
    float from = 0;        // where it begins (may lie after `to`: it then spans the start line)
    float to = 0.1f;       // where it ends
    float height = 9;      // metres above the road: the tunnel's crown, the canyon's rim
    Color color{0.32f, 0.33f, 0.38f, 1};  // lining or rock
    Color lightColor{0.4f, 0.8f, 1.0f, 1};  // the tunnel's ribs
};

struct TrackPlanet {
    Vec3 position{0.0f};
    float radius = 100;
    Color color{0.5f, 0.6f, 1.0f, 1.0f};
    bool ring = false;
    Color ringColor{0.8f, 0.7f, 1.0f, 0.6f};
    float spin = 0.05f;     // degrees per frame about the planet's own up axis
};

struct TrackMeteorField {
    Vec3 center{0.0f};
    float radius = 150;
    int count = 40;
    float scaleMin = 2, scaleMax = 8;
};

struct TrackScenery {
    Color zenith{0.01f, 0.012f, 0.035f, 1};
    Color horizon{0.05f, 0.04f, 0.09f, 1};
    Color nebulaA{0.45f, 0.12f, 0.55f, 1};
    Color nebulaB{0.05f, 0.35f, 0.55f, 1};
    float nebulaIntensity = 0.6f;
    float starDensity = 0.035f;
    int skySeed = 7;
    Vec3 lightEuler{50, -30, 0};    // rotation of "Directional Light", degrees
    Color lightColor{1.0f, 0.95f, 0.9f, 1};
    float lightIntensity = 1.0f;
    Color ambient{0.22f, 0.24f, 0.32f, 1};
    Color roadColor{0.07f, 0.08f, 0.14f, 1};   // the surface
    Color lineColor{0.2f, 0.8f, 1.0f, 1};      // chevrons and grid on the surface
    Color edgeColor{0.2f, 0.9f, 1.0f, 1};      // glowing edge strips
    Color wallColor{0.3f, 0.5f, 1.0f, 0.35f};  // energy walls
    std::vector<TrackPlanet> planets;
    std::vector<TrackMeteorField> meteorFields;
};

struct TrackDescription {
    std::string name;
    std::string sourcePath;        // the file it came from (for messages)
    std::vector<TrackControlPoint> points;
    float startAt = 0;             // fraction of the loop from point 0 to the start line
    float checkpointSpacing = 80;  // metres between checkpoints (about)
    float wallHeight = 1.6f;
    float autoBankingPerCurvature = 900;  // degrees per (1/m) of curvature, for points without banking
    float autoBankingMax = 16;            // degrees
    std::vector<TrackJump> jumps;
    std::vector<TrackItemRow> items;
    std::vector<TrackBoostPad> boosts;
    std::vector<TrackObstacle> obstacles;
    std::vector<TrackMeteor> meteors;
    std::vector<TrackEnclosure> enclosures;  // "tunnels" and "canyons" of the file
    TrackScenery scenery;
};

}  // namespace nova
