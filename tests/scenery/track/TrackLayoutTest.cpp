/*
 * Checks what is placed along a track: checkpoints, spawn and grid poses, item, boost and obstacle
 * boxes, and the lines the ships follow. Each test runs over the authored tracks, builds a
 * TrackCurve, puts a TrackLayout or RacingLine on top of it and compares the result with frames
 * sampled from the same curve. In the obstacle test the layout comes before the racing line, which
 * takes the layout's obstacle spots as input.
 */
#include "TrackTestSupport.h"

#include "scenery/track/RacingLine.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackLayout.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

// Tests a world point against a rotated box. The inverse rotation brings the point into the box's
// own axes, and subtracting center then measures from the middle of the volume, because
// pose.position is only its anchor. A point exactly on a face counts as inside.
bool Inside(const TrackBox& b, const Vec3& p) {
    const Vec3 local = glm::inverse(b.pose.rotation) * (p - b.pose.position) - b.center;
    return std::abs(local.x) <= b.halfExtents.x && std::abs(local.y) <= b.halfExtents.y &&
           std::abs(local.z) <= b.halfExtents.z;
}

TEST(TrackLayout, CheckpointsRunInCourseOrderFromTheStartLine) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackLayout layout(curve, t);
        const auto boxes = layout.Checkpoints();
        const auto& at = layout.CheckpointDistances();
        ASSERT_GE(boxes.size(), 6u) << name;
        EXPECT_EQ(at.front(), 0.0f);
        // Checkpoint objects stand on the road; their volumes reach up from it.
        EXPECT_LT(glm::length(boxes.front().pose.position - curve.Frame(0).At(0, 0)), 1e-3f);
        // This is the bottom of the volume relative to its pose, which stands on the road. It has
        // to lie below the surface, by less than 3, so that the volume leaves no slit above the
        // road.
        EXPECT_GT(boxes.front().center.y - boxes.front().halfExtents.y, -3.0f);
        EXPECT_LT(boxes.front().center.y - boxes.front().halfExtents.y, 0.0f);
        EXPECT_LT(glm::length(layout.StartLine().position - curve.Frame(0).position), 1e-3f);
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i], at[i - 1]);
        // The spacing is a target, not an exact value: for a spacing of 100 the second checkpoint
        // may lie from 65 to 135.
        EXPECT_NEAR(at[1], t.checkpointSpacing, t.checkpointSpacing * 0.35f) << name;

        // Driving the centre line from the spawn, a ship enters the checkpoints
        // in order 0, 1, ..., N-1, 0, each one only near its own place.
        std::vector<int> entered;
        // Holds the state at the previous sample, so that a pass through a box is recorded once,
        // on the change from outside to inside, and not at every half unit.
        std::vector<bool> was(boxes.size(), false);
        // The run begins at a negative distance and ends past the lap length, so it relies on
        // Frame accepting distances outside the lap.
        const float from = -TrackLayout::kSpawnBehindStart;
        // The extra 30 has to outweigh kSpawnBehindStart, so that the ship crosses the start line
        // a second time and enters checkpoint 0 again.
        for (float d = from; d < from + curve.Length() + 30; d += 0.5f) {
            const Vec3 ship = curve.Frame(d).At(0, 0.8f);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const bool in = Inside(boxes[i], ship);
                if (in && !was[i]) entered.push_back(static_cast<int>(i));
                was[i] = in;
            }
        }
        std::string order;
        for (int e : entered) order += std::to_string(e) + " ";
        // One entry per checkpoint plus the return to 0: six boxes give 0 1 2 3 4 5 0. It is an
        // ASSERT because the next lines index and read the list.
        ASSERT_EQ(entered.size(), boxes.size() + 1) << name << ": " << order;
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(entered[i], static_cast<int>(i)) << name;
        EXPECT_EQ(entered.back(), 0);
        // The spawn and every grid slot lie behind the start line, outside all checkpoints.
        std::vector<TrackPose> places = layout.Grid(7);
        places.push_back(layout.Spawn());
        for (const TrackPose& p : places) {
            for (const TrackBox& b : boxes) EXPECT_FALSE(Inside(b, p.position)) << name;
            // The dot product is the signed distance along the starting direction, so each place
            // must be more than 10 behind the line.
            EXPECT_LT(glm::dot(p.position - curve.Frame(0).position, curve.Frame(0).tangent), -10.0f) << name;
            // A cosine above 0.9 lets the heading differ from the track's by up to about 25
            // degrees.
            EXPECT_GT(glm::dot(p.rotation * Axis::Forward, curve.Frame(0).tangent), 0.9f) << name;
        }
    }
}

TEST(TrackLayout, RegionsSitOnTheRoad) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackLayout layout(curve, t);
        std::size_t items = 0;
        // A row yields one region per lateral value, so a row with three values counts as three
        // items.
        for (const auto& row : t.items) items += row.lateral.size();
        EXPECT_EQ(layout.ItemRegions().size(), items);
        EXPECT_EQ(layout.BoostRegions().size(), t.boosts.size());
        EXPECT_EQ(layout.Obstacles().size(), t.obstacles.size());
        // Meteors are only counted; unlike the other boxes they are not held to the road below.
        EXPECT_EQ(layout.Meteors().size(), t.meteors.size());
        EXPECT_GE(items, 6u) << name;
        EXPECT_GE(t.boosts.size(), 3u) << name;
        auto onRoad = [&](const TrackBox& b) {
            // Its centre is within the road's width of the centre line, just above the surface.
            float best = 1e9f;
            TrackFrame nearest;
            // Finds the closest frame by trying the whole lap in steps of 1, so the result is at
            // most about half a unit off along the track.
            for (float d = 0; d < curve.Length(); d += 1) {
                const TrackFrame f = curve.Frame(d);
                const float dist = glm::length(f.position - b.pose.position);
                if (dist < best) best = dist, nearest = f;
            }
            const Vec3 rel = b.pose.position - nearest.position;
            // The whole width of the box must fit, not just its centre: with a half width of 8 and
            // a half extent of 1.5, the centre may be at most 6.5 from the middle. The 0.01
            // absorbs rounding.
            return std::abs(glm::dot(rel, nearest.right)) + b.halfExtents.x <= nearest.halfWidth + 0.01f &&
                   glm::dot(rel, nearest.up) > 0 && glm::dot(rel, nearest.up) < 4;
        };
        for (const TrackBox& b : layout.ItemRegions()) EXPECT_TRUE(onRoad(b)) << name;
        for (const TrackBox& b : layout.BoostRegions()) EXPECT_TRUE(onRoad(b)) << name;
        for (const TrackBox& b : layout.Obstacles()) EXPECT_TRUE(onRoad(b)) << name;
    }
}

TEST(RacingLine, TakesTheInsideAndShipsTakeDifferentLines) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        RacingLine line(curve);
        int bends = 0, inside = 0;
        for (float d = 0; d < curve.Length(); d += 3) {
            const float usable = line.Usable(d);
            EXPECT_LE(std::abs(line.Offset(d)), usable + 1e-3f);
            for (int i = 0; i < 9; ++i) ASSERT_LE(std::abs(line.ShipOffset(i, d)), usable + 1e-3f);
            const float k = curve.Curvature(d);
            if (std::abs(k) > 1.0f / 100.0f) {
                ++bends;
                // Offsets are positive to the right, like curvature, so a positive product means
                // the line is on the inside of the bend.
                inside += k * line.Offset(d) > 0;
            }
        }
        // With no tight bend both counts are 0, and the strict comparison would fail.
        if (bends > 0) {
            EXPECT_GT(inside, bends * 8 / 10) << name;
        }
        // Every pair of the seven ships' lines is apart on average by at least 1 m.
        for (int a = 0; a < 7; ++a)
            for (int b = a + 1; b < 7; ++b) {
                // Only the mean distance counts, so two lines may cross or run together for a
                // while.
                double apart = 0;
                int n = 0;
                for (float d = 0; d < curve.Length(); d += 5, ++n) apart += std::abs(line.ShipOffset(a, d) - line.ShipOffset(b, d));
                EXPECT_GT(apart / n, 1.0) << name << " ships " << a << " and " << b;
            }
        // The points of a ship's path hover above the road, spaced as asked.
        const auto pts = line.ShipPoints(2, 8.0f, 0.8f);
        EXPECT_NEAR(static_cast<float>(pts.size()), curve.Length() / 8.0f, 1.0f);
        // The road height is taken at the ship's own offset, since banking makes it vary across
        // the width.
        EXPECT_NEAR(pts[0].y - curve.Frame(0).At(line.ShipOffset(2, 0)).y, 0.8f, 0.1f);
    }
}

// Every ship's line passes each obstacle with room for the ship on the side
// it takes, along the obstacle's whole length.
TEST(RacingLine, ShipLinesPassObstaclesWithRoom) {
    for (const std::string& name : AuthoredTracks()) {
        const TrackDescription t = LoadAuthored(name);
        TrackCurve curve(t);
        TrackLayout layout(curve, t);
        const auto obstacles = layout.ObstacleSpots();
        RacingLine line(curve, obstacles);
        // The same lines without knowledge of the obstacles, used to show that the avoidance had
        // something to do.
        RacingLine unaware(curve);
        ASSERT_FALSE(obstacles.empty()) << name;
        int moved = 0;
        for (const TrackObstacleSpot& o : obstacles)
            for (int ship = 0; ship < 15; ++ship)
                for (float d = o.distance - o.halfAlong; d <= o.distance + o.halfAlong; d += 0.5f) {
                    // Room between the line and the obstacle's nearer edge, on whichever side it
                    // passes: offset 5, lateral 1 and halfAcross 1.5 leave 2.5. A line running
                    // through the obstacle gives a negative value.
                    const float gap = std::abs(line.ShipOffset(ship, d) - o.lateral) - o.halfAcross;
                    EXPECT_GE(gap, RacingLine::kObstacleClearance - 0.01f) << name << " ship " << ship << " at " << d;
                    // Counts the samples at which the unaware line would have come too close.
                    moved += std::abs(unaware.ShipOffset(ship, d) - o.lateral) - o.halfAcross <
                             RacingLine::kObstacleClearance;
                }
        EXPECT_GT(moved, 0) << name << ": no line came near an obstacle, so nothing was tested";
    }
}

}  // namespace
