// The edges of every track as a ship meets them: the built track's colliders
// in the physics world.
#include "tests/flight/support/FlightRig.h"

#include "engine/physics/RaycastHit.h"
#include "scenery/track/TrackBuilder.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace nova;
using namespace nova::test;

// A ship that misses a bend on any track, flying straight on along the road's
// direction from the middle of the bend, meets a side wall before it is past
// the road's edge, or, where the track leaves a deliberate gap in the wall,
// has a boundary volume below the place where it leaves the road.
TEST(TrackEdges, AMissedBendMeetsAWallOrABoundary) {
    FlightRig rig;
    ASSERT_TRUE(Layers::LoadFromFile(ContentPath::Resolve("layers.json")));
    RegisterTrackComponents();
    const std::uint32_t walls = Layers::GetMask({"SideWalls"});
    const std::uint32_t boundary = Layers::GetMask({"TrackBoundary"});
    for (const std::string& name : TrackNames()) {
        SCOPED_TRACE(name);
        rig.engine.Clear();
        GameObject* root = TrackBuilder::BuildNamed(rig.engine, name, {});
        ASSERT_NE(root, nullptr);
        rig.Steps(1);  // the colliders enter the world
        const TrackCurve& curve = *root->GetComponent<TrackInfo>()->curve;
        // The place across the road nearest to a point: lateral offset and half width.
        std::vector<TrackFrame> frames;
        for (float d = 0; d < curve.Length(); d += 2.0f) frames.push_back(curve.Frame(d));
        auto across = [&](const Vec3& p) {
            const TrackFrame* best = &frames.front();
            for (const TrackFrame& f : frames)
                if (glm::length(f.position - p) < glm::length(best->position - p)) best = &f;
            return std::pair{glm::dot(p - best->position, best->right), best};
        };
        int bends = 0, gaps = 0;
        for (const TrackFrame& f : frames) {
            if (std::abs(curve.CurvatureAt(f.distance)) < 1.0f / 150.0f || !f.road) continue;
            const Vec3 origin = f.At(0, 0.8f);
            // Where the straight line leaves the road, if it does within 150 m.
            float leaves = -1, side = 0;
            const TrackFrame* edge = nullptr;
            for (float s = 0; s < 150 && leaves < 0; s += 1.0f) {
                auto [lateral, g] = across(origin + f.tangent * s);
                if (std::abs(lateral) > g->halfWidth) leaves = s, edge = g, side = lateral > 0 ? 1.0f : -1.0f;
            }
            if (leaves < 0) continue;
            ++bends;
            // A ship hovering over the (banked) road meets the wall there, a metre
            // above the surface; where there is none, the boundary lies below.
            RaycastHit hit;
            const Vec3 inside = edge->At(side * (edge->halfWidth - 1.5f), 1.0f);
            if (rig.world.Raycast(inside, edge->right * side, 3.0f, hit, walls, QueryTriggers::Ignore)) continue;
            ++gaps;
            const Vec3 out = edge->At(side * (edge->halfWidth + 2.0f), 1.0f);
            EXPECT_TRUE(rig.world.Raycast(out, -Axis::Up, 40.0f, hit, boundary, QueryTriggers::Collide))
                << "leaves the road at " << edge->distance << " with no wall and no boundary below";
        }
        EXPECT_GT(bends, 10);
        EXPECT_LE(gaps, bends / 10) << "walls missing along most bends";
    }
}
