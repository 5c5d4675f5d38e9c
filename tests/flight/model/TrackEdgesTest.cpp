// The edges of every track as a ship meets them: the built track's colliders
// in the physics world.
#include "tests/flight/support/FlightRig.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerHandler.h"
#include "flight/collision/ShipBoost.h"
#include "flight/collision/SpaceShipCollision.h"
#include "flight/health/PlayerHealth.h"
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

namespace {

// Notes when the ship enters a boundary volume: the race puts it back on the road then.
class BoundaryWatch : public Component, public TriggerHandler {
public:
    bool caught = false;
    std::string by;  // the volume
    void OnTriggerEnter(Collider& other) override {
        if (!caught && other.GetTransform().Root().GetGameObject().CompareTag("TrackBoundary")) {
            caught = true;
            by = other.GetGameObject().Name();
        }
    }
};

// The road frame nearest to `p`, looked for around `hint` (frames every metre).
std::size_t NearestFrame(const std::vector<TrackFrame>& frames, const Vec3& p, std::size_t hint) {
    const std::size_t n = frames.size();
    std::size_t best = hint % n;
    float bestDistance = glm::length(frames[best].position - p);
    for (int k = -60; k <= 60; ++k) {
        const auto i = static_cast<std::size_t>((static_cast<long>(hint) + k + static_cast<long>(n)) % static_cast<long>(n));
        const float d = glm::length(frames[i].position - p);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

}  // namespace

// The hard way: the fastest ship, fully upgraded and boosted, held at full
// throttle without steering from the start line (the grid's straight run),
// from 40 m before every bend and 30 m before every kicker stays between the
// walls, and leaves the road only through a gap in a wall, where a boundary
// volume catches it at once (the race then puts it back); aimed out through
// such a gap it is caught. While the hull sphere sat above the centre of mass,
// a wall's push rolled the ship up the wall and out over it (at the end of
// NebulaRing's first straight, among others), and nothing caught it for 20 s.
TEST(TrackEdges, AShipFlownStraightAtFullBoostStaysInsideOrIsCaughtAtOnce) {
    FlightRig rig;
    ASSERT_TRUE(Layers::LoadFromFile(ContentPath::Resolve("layers.json")));
    RegisterTrackComponents();
    FakeRace race;
    for (const std::string& name : TrackNames()) {
        SCOPED_TRACE(name);
        rig.engine.Clear();
        GameObject* root = TrackBuilder::BuildNamed(rig.engine, name, {});
        ASSERT_NE(root, nullptr);
        rig.Steps(1);
        const TrackCurve& curve = *root->GetComponent<TrackInfo>()->curve;
        std::vector<TrackFrame> frames;
        for (float d = 0; d < curve.Length(); d += 1.0f) frames.push_back(curve.Frame(d));
        // Flown straight: from the start line (the grid's run to the first
        // bend, the window case), 40 m before every place the road starts to
        // bend, 30 m before every kicker (kept out of the jumps' gaps and
        // landings). Aimed out: 25 degrees towards the open side 20 m before
        // every gap in a wall.
        struct Run {
            float start = 0, heading = 0;  // degrees to the right of the road
        };
        std::vector<Run> runs{{0.0f, 0.0f}};
        bool bending = true;
        WallSides walls = WallSides::Both;
        for (const TrackFrame& f : frames) {
            const bool bend = std::abs(curve.CurvatureAt(f.distance)) >= 1.0f / 150.0f;
            if (bend && !bending) runs.push_back({curve.Wrap(f.distance - 40.0f), 0.0f});
            bending = bend;
            const WallSides here = f.road ? curve.WallsAt(f.distance) : WallSides::Both;
            const int open = static_cast<int>(WallSides::Both) & ~static_cast<int>(here);
            if (open && walls == WallSides::Both)
                runs.push_back({curve.Wrap(f.distance - 20.0f), (open & static_cast<int>(WallSides::Right)) ? 25.0f : -25.0f});
            walls = here;
        }
        for (const TrackCurve::Jump& j : curve.Jumps()) runs.push_back({curve.Wrap(j.rampStart - 30.0f), 0.0f});
        auto nearGap = [&](float s) {
            for (float back = -40.0f; back <= 15.0f; back += 1.0f)
                if (curve.InGap(curve.Wrap(s - back))) return true;
            return false;
        };
        for (Run& r : runs)
            while (nearGap(r.start)) r.start = curve.Wrap(r.start - 10.0f);
        ASSERT_GE(runs.size(), 4u);
        int escapes = 0, aimedOut = 0;
        for (const Run& run : runs) {
            SCOPED_TRACE("flown from " + std::to_string(run.start) + " m, heading " + std::to_string(run.heading));
            const TrackFrame f = curve.Frame(run.start);
            const Quat rotation = Rotation::AngleAxis(run.heading, f.up) * f.Rotation();
            GameObject* ship = rig.Ship("PlayerShips/Phantom", f.At(0, 0.8f), 0);
            ASSERT_NE(ship, nullptr);
            ship->GetTransform().SetRotation(rotation);
            auto* flight = ship->GetComponent<SpaceShipController>();
            flight->desiredVelocity = 37.0f + 3.8f;  // the Phantom with every upgrade
            auto* watch = ship->AddComponent<BoundaryWatch>();
            auto* health = ship->GetComponent<PlayerHealth>();
            health->startingHealth = health->currentHealth = 1e9f;  // scraping never ends the run
            rig.Drive(ship, 0, 0, 1);
            rig.Steps(1);
            flight->rb->SetVelocity(rotation * Vec3(0, 0, flight->desiredVelocity));
            flight->throttle = 1;  // already at full throttle
            // A boost region's boost, from the start.
            ShipBoost boost;
            boost.Begin(flight->desiredVelocity, ship->GetComponent<SpaceShipCollision>()->boostFinishTime);
            std::size_t at = static_cast<std::size_t>(run.start);
            float outside = 0, topSpeed = 0, leftAt = -1;
            WallSides leftSide = WallSides::None;
            for (int step = 0; step < 50 * 7 && !watch->caught; ++step) {
                if (boost.Active()) boost.Step(flight->rb, ship->GetTransform(), false);
                rig.Steps(1);
                const Vec3 p = ship->GetTransform().Position();
                at = NearestFrame(frames, p, at);
                const TrackFrame& g = frames[at];
                const float lateral = glm::dot(p - g.position, g.right), height = glm::dot(p - g.position, g.up);
                const bool inside = std::abs(lateral) <= g.halfWidth + 0.5f && height > -3.0f && height < 14.0f;
                if (!inside && outside == 0) leftAt = g.distance, leftSide = lateral > 0 ? WallSides::Right : WallSides::Left;
                outside = inside ? 0.0f : outside + rig.Dt();
                topSpeed = std::max(topSpeed, glm::length(flight->rb->Velocity()));
                if (outside > 3.0f) {
                    ++escapes;
                    ADD_FAILURE() << "left the road near " << g.distance << " m (" << lateral << " m across, " << height
                                  << " m up) and was not caught within 3 s";
                    break;
                }
            }
            EXPECT_GT(topSpeed, 40.0f);
            if (run.heading != 0) {
                ++aimedOut;
                EXPECT_TRUE(watch->caught) << "flew out through the gap in the wall and was not caught";
            } else if (watch->caught) {
                // Flown straight, only a gap in the wall lets it out.
                bool open = false;
                for (float d = -15; d <= 15 && leftAt >= 0; d += 1)
                    open = open || (static_cast<int>(curve.WallsAt(curve.Wrap(leftAt + d))) & static_cast<int>(leftSide)) == 0;
                EXPECT_TRUE(open) << "flown straight, it left the road near " << leftAt << " m (caught by " << watch->by
                                  << ") where the wall should have held it";
            }
            rig.engine.Destroy(ship);
            rig.Steps(1);
        }
        if (name == "CrystalCanyon" || name == "OrbitalSpire") EXPECT_GT(aimedOut, 0) << "the wall's gap was flown at";
        EXPECT_EQ(escapes, 0);
    }
}
