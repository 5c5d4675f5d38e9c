/*
 * Turns the description's lap fractions and lateral positions into world poses and boxes by asking
 * the curve for a frame at each place and offsetting along its axes. Only the checkpoint distances
 * are worked out in the constructor; everything else is computed afresh on each call. The curve
 * and the description are held by reference, so both must outlive the layout. Places behind the
 * start line are passed as negative distances, which Frame wraps to the end of the lap.
 */
#include "scenery/track/TrackLayout.h"

#include <algorithm>
#include <cmath>

namespace nova {
namespace {
// Lateral and height follow the frame's own axes, so the box tilts with the banking. `half` is
// across, up and along.
TrackBox BoxAt(const TrackFrame& f, float lateral, float height, const Vec3& half) {
    TrackBox b;
    b.pose.position = f.At(lateral, height);
    b.pose.rotation = f.Rotation();
    b.halfExtents = half;
    return b;
}
}  // namespace

TrackLayout::TrackLayout(const TrackCurve& curve, const TrackDescription& track) : curve_(curve), track_(track) {
    if (!curve.Valid()) return;
    const float L = curve.Length();
    // Rounded so that the spacing is even round the lap: 900 m at 80 m gives 11 checkpoints about
    // 81.8 m apart. There are at least 6, and none at the lap's end, where checkpoint 0 already
    // stands.
    const int n = std::max(6, static_cast<int>(std::lround(L / track.checkpointSpacing)));
    for (int i = 0; i < n; ++i) checkpointDistances_.push_back(L * static_cast<float>(i) / static_cast<float>(n));
}

std::vector<TrackBox> TrackLayout::Checkpoints() const {
    std::vector<TrackBox> out;
    for (float d : checkpointDistances_) {
        const TrackFrame f = curve_.Frame(d);
        // From 2 m below the road to 10 m above it, a little wider than the road.
        // The object stands on the road (a ship put back at a checkpoint is
        // placed from there); the box is raised by its centre offset.
        TrackBox box = BoxAt(f, 0, 0.0f, {f.halfWidth + 3.0f, 6.0f, 1.0f});
        box.center = {0.0f, 4.0f, 0.0f};
        out.push_back(box);
    }
    return out;
}

TrackPose TrackLayout::StartLine() const {
    const TrackFrame f = curve_.Frame(0);
    return {f.position, f.Rotation()};
}

TrackPose TrackLayout::Spawn() const {
    const TrackFrame f = curve_.Frame(-kSpawnBehindStart);
    return {f.At(0, kSpawnHeight), f.Rotation()};
}

std::vector<TrackPose> TrackLayout::Grid(int count) const {
    std::vector<TrackPose> out;
    for (int i = 0; i < count; ++i) {
        // Each slot is 3.5 m behind the one before: 20, 23.5, 27 and 30.5 m back for the first
        // four. i / 2 is a whole-number division that counts rows.
        const float back = kSpawnBehindStart + 4.0f + 7.0f * static_cast<float>(i / 2) + (i % 2) * 3.5f;
        const TrackFrame f = curve_.Frame(-back);
        // Even slots stand left, odd ones right. A half width of 8 gives 3.2 m; the 3.5 m limit
        // takes over on roads wider than 17.5 m.
        const float side = (i % 2 == 0 ? -1.0f : 1.0f) * std::min(3.5f, f.halfWidth * 0.4f);
        out.push_back({f.At(side, kSpawnHeight), f.Rotation()});
    }
    return out;
}

std::vector<TrackBox> TrackLayout::ItemRegions() const {
    std::vector<TrackBox> out;
    for (const auto& row : track_.items) {
        const TrackFrame f = curve_.Frame(curve_.DistanceAt(row.at));
        // Lateral 1 puts the middle 2 m inside the edge, so the 1.3 m half width stays on the
        // road. On a road under 4 m wide every item falls on the centre line.
        for (float lateral : row.lateral)
            out.push_back(BoxAt(f, lateral * std::max(0.0f, f.halfWidth - 2.0f), 1.3f, {1.3f, 1.3f, 1.3f}));
    }
    return out;
}

std::vector<TrackBox> TrackLayout::BoostRegions() const {
    std::vector<TrackBox> out;
    for (const auto& b : track_.boosts) {
        const TrackFrame f = curve_.Frame(curve_.DistanceAt(b.at));
        // Limited to the road's half width so that the room left for the lateral offset can't turn
        // negative. On a 16 m road a 4 m pad at lateral 1 is centred at 6 m and ends flush with
        // the edge.
        const float half = std::min(0.5f * b.width, f.halfWidth);
        out.push_back(BoxAt(f, b.lateral * (f.halfWidth - half), 1.0f, {half, 1.2f, 0.5f * b.length}));
    }
    return out;
}

std::vector<TrackObstacleSpot> TrackLayout::ObstacleSpots() const {
    std::vector<TrackObstacleSpot> out;
    for (const auto& o : track_.obstacles) {
        TrackObstacleSpot s;
        s.distance = curve_.DistanceAt(o.at);
        const float halfWidth = curve_.Frame(s.distance).halfWidth;
        s.halfAcross = std::min(0.5f * o.size.x, halfWidth);
        s.halfAlong = 0.5f * o.size.z;
        // Lateral -1 or 1 sets the obstacle's side flush with the road's edge.
        s.lateral = o.lateral * (halfWidth - s.halfAcross);
        out.push_back(s);
    }
    return out;
}

std::vector<TrackBox> TrackLayout::Obstacles() const {
    std::vector<TrackBox> out;
    // Spots come in the order of track_.obstacles, one for each, so index i fits both lists.
    const std::vector<TrackObstacleSpot> spots = ObstacleSpots();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const TrackObstacleSpot& s = spots[i];
        // Raised by half its height, so that it stands on the surface.
        out.push_back(BoxAt(curve_.Frame(s.distance), s.lateral, 0.5f * track_.obstacles[i].size.y,
                            0.5f * track_.obstacles[i].size));
    }
    return out;
}

std::vector<TrackMeteorPlacement> TrackLayout::Meteors() const {
    std::vector<TrackMeteorPlacement> out;
    for (const auto& m : track_.meteors) {
        const TrackFrame f = curve_.Frame(curve_.DistanceAt(m.at));
        TrackMeteorPlacement p;
        // Uses the full half width, so at lateral 1 the meteor's middle is over the edge.
        p.pose = {f.At(m.lateral * f.halfWidth, m.height), f.Rotation()};
        p.radius = m.radius;
        p.amplitude = m.amplitude;
        p.frequency = m.frequency;
        out.push_back(p);
    }
    return out;
}

std::vector<FlyOverKeyData> TrackLayout::FlyOver() const {
    std::vector<FlyOverKeyData> keys;
    if (!curve_.Valid()) return keys;
    // Sweep along the last stretch before the start line, from high above and
    // to the side down to behind the grid, looking ahead along the road.
    const float span = std::min(0.45f * curve_.Length(), 700.0f);
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        // Smoothstep: 0, 0.5 and 1 at the start, middle and end, with a gentle start and stop.
        const float ease = u * u * (3 - 2 * u);
        const float d = -kSpawnBehindStart - 14.0f - span * (1.0f - ease);
        const TrackFrame f = curve_.Frame(d);
        // Falls from 74 m to 4 m, passing 21.5 m halfway.
        const float height = 4.0f + 70.0f * (1.0f - ease) * (1.0f - ease);
        const float side = 45.0f * (1.0f - ease) * std::sin(3.0f * u + 0.6f);
        // Height goes along world up, so banking doesn't swing the camera sideways.
        Vec3 eye = f.position + Axis::Up * height + f.right * side;
        // The point looked at draws in from 65 m to 25 m ahead as the camera comes down.
        const TrackFrame ahead = curve_.Frame(d + 25.0f + 40.0f * (1.0f - ease));
        const Vec3 look = ahead.At(0, 1.0f) - eye;
        FlyOverKeyData k;
        // Nine keys over 8 seconds, one second apart; the easing is in the positions, not the
        // times.
        k.time = kFlyOverSeconds * u;
        k.pose = {eye, Rotation::LookRotation(look)};
        keys.push_back(k);
    }
    return keys;
}

}  // namespace nova
