/*
 * Builds tracks through TrackBuilder into a bare engine and checks the object tree that comes out:
 * root names, tags and layers, trigger flags, sibling order, and the curve the measurements are
 * taken from. One fixture supplies the engine, the layer table and the registered track
 * components. Tests that build several tracks clear the engine between builds, because objects are
 * looked up by name or tag and one left over from the previous track could answer instead. The
 * last two tests go past the tree: one steers a point mass along a computer ship's path, the other
 * casts physics rays at the road and walls all round the lap.
 */
#include "TrackTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "scenery/track/FlyOverRoute.h"
#include "scenery/track/TrackBuilder.h"
#include "scenery/track/TrackInfo.h"
#include "scenery/track/TrackLayout.h"
#include "scenery/track/TrackScenes.h"
#include "scenery/track/TrackShape.h"
#include "scenery/track/TrackVisual.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace nova;
using namespace nova::test;

namespace {

// GoogleTest makes a new fixture for each test, so no test sees another's engine. Within one test
// the engine persists, which is why the loops have to clear it themselves.
class TrackBuilderTest : public ::testing::Test {
protected:
    // The source content is selected before a content path is resolved. If the layer table fails
    // to load, the fatal assertion leaves SetUp at once and GoogleTest skips the test body, so no
    // track is checked against wrong layers.
    void SetUp() override {
        UseSourceContent();
        // The game's own layer table, the one the race scenes run with.
        ASSERT_TRUE(Layers::LoadFromFile(ContentPath::Resolve("layers.json")));
        RegisterTrackComponents();
    }
    // Looks at top-level objects only and returns the first with that name, or null. An object
    // that ended up nested under another one is therefore not found here, which makes this a check
    // of placement as well as of existence.
    GameObject* Root(const char* name) {
        for (GameObject* r : engine.Roots())
            if (r->Name() == name) return r;
        return nullptr;
    }
    Engine engine;
};

TEST_F(TrackBuilderTest, BuildsEveryTrackWithTheObjectsTheRaceExpects) {
    for (const std::string& name : AuthoredTracks()) {
        engine.Clear();
        TrackBuildOptions options;
        // Four laps are asked for so that the finish line's marker count further down can be
        // checked against a known number.
        options.laps = 4;
        GameObject* track = TrackBuilder::BuildNamed(engine, name, options);
        ASSERT_NE(track, nullptr) << name;
        auto* info = track->GetComponent<TrackInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->trackName, name);

        // Root name, tag and layer are separate strings that do not always match: CheckPoints sits
        // on the layer spelled Checkpoints and shares it with EndingGame, BoostRegions carries the
        // singular tag BoostRegion, and Meteors has its own tag but lies on the Obstacles layer.
        struct Expect {
            const char* root;
            const char* tag;
            const char* layer;
        } roots[] = {{"Road", "Road", "Road"},           {"SideWalls", "SideWalls", "SideWalls"},
                     {"TrackBoundary", "TrackBoundary", "TrackBoundary"},
                     {"CheckPoints", "CheckPoints", "Checkpoints"}, {"EndingGame", "EndingGame", "Checkpoints"},
                     {"Items", "Items", "Items"},         {"BoostRegions", "BoostRegion", "BoostRegion"},
                     {"Obstacles", "Obstacles", "Obstacles"}, {"Meteors", "Meteor", "Obstacles"}};
        for (const auto& e : roots) {
            GameObject* o = Root(e.root);
            ASSERT_NE(o, nullptr) << name << " " << e.root;
            EXPECT_EQ(o->Tag(), e.tag) << e.root;
            EXPECT_EQ(Layers::LayerToName(o->Layer()), e.layer) << e.root;
            // Every collider-carrying child has its root's tag too.
            for (Transform* c : o->GetTransform().Children())
                if (c->GetGameObject().GetComponent<TrackShape>()) {
                    EXPECT_EQ(c->GetGameObject().Tag(), e.tag);
                }
        }
        // Found by name from the roots, as the director does.
        EXPECT_NE(GameObject::Find("Paths"), nullptr);
        EXPECT_NE(GameObject::Find("Directional Light"), nullptr);
        EXPECT_NE(GameObject::Find("SpawnPoints/PlayerSpawn"), nullptr);
        // The tag must lead to the top-level finish object itself, not to something below it.
        EXPECT_EQ(GameObject::FindWithTag("EndingGame"), Root("EndingGame"));

        // Road and walls are static meshes; regions and checkpoints triggers; obstacles solid.
        auto* roadShape = Root("Road")->GetComponent<TrackShape>();
        ASSERT_NE(roadShape, nullptr);
        EXPECT_EQ(roadShape->kind, TrackShapeKind::Mesh);
        EXPECT_FALSE(roadShape->isTrigger);
        EXPECT_GT(roadShape->triangles.size(), 1000u);
        // The shape is dereferenced unchecked, so each child of these roots must carry a
        // TrackShape. Meteors are triggers although they share the Obstacles layer with solid
        // bodies, so the layer alone does not tell whether a ship is stopped.
        for (const char* r : {"CheckPoints", "Items", "BoostRegions", "TrackBoundary", "Meteors"})
            for (Transform* c : Root(r)->GetTransform().Children())
                EXPECT_TRUE(c->GetGameObject().GetComponent<TrackShape>()->isTrigger) << r;
        for (Transform* c : Root("Obstacles")->GetTransform().Children())
            EXPECT_FALSE(c->GetGameObject().GetComponent<TrackShape>()->isTrigger);

        // Checkpoint volumes in course order by sibling position; 0 on the start line.
        GameObject* cps = Root("CheckPoints");
        ASSERT_EQ(cps->GetTransform().ChildCount(), info->checkpointCount);
        // The frame at distance 0 is the reference for the rest of this test. At(0, 0.8f) gives a
        // point on the centre line, 0.8 above the road, which both checkpoint 0 and the finish
        // volume must contain.
        const TrackFrame start = info->curve->Frame(0);
        auto* cp0 = cps->GetTransform().GetChild(0)->GetGameObject().GetComponent<TrackShape>();
        EXPECT_TRUE(cp0->Contains(start.At(0, 0.8f)));
        EXPECT_EQ(cps->GetTransform().GetChild(0)->GetGameObject().Name(), "CheckPoint_0");
        // Starting below zero lets checkpoint 0, which is expected at distance 0, pass the strict
        // comparison.
        float last = -1;
        for (Transform* c : cps->GetTransform().Children()) {
            const Vec3 p = c->Position();
            // Distance along the lap of the checkpoint: nearest frame.
            float best = 1e9f, at = 0;
            // Samples the lap every 2 units and keeps the nearest frame. The strict comparison
            // keeps the earlier of two equally near samples. Checkpoints must land on increasing
            // samples: 0, 150, 300 passes, while two that share a nearest sample fail just as
            // swapped ones do.
            for (float d = 0; d < info->length; d += 2) {
                const float dist = glm::length(info->curve->Frame(d).position - p);
                if (dist < best) best = dist, at = d;
            }
            EXPECT_GT(at, last);
            last = at;
        }
        // The finish line sits on the start line and holds one lap marker per lap, hidden.
        GameObject* finish = Root("EndingGame");
        EXPECT_TRUE(finish->GetComponent<TrackShape>()->Contains(start.At(0, 0.8f)));
        ASSERT_EQ(finish->GetTransform().ChildCount(), 4);
        for (Transform* m : finish->GetTransform().Children()) EXPECT_FALSE(m->GetGameObject().ActiveSelf());

        // One closed path per computer ship, bound to nothing yet.
        GameObject* paths = Root("Paths");
        ASSERT_EQ(paths->GetTransform().ChildCount(), 7);
        for (Transform* p : paths->GetTransform().Children()) {
            auto* wp = p->GetGameObject().GetComponent<WaypointPath>();
            ASSERT_TRUE(wp && p->GetGameObject().GetComponent<PathFollower>() &&
                        p->GetGameObject().GetComponent<WaypointPathAnimator>());
            // The path may cut or widen bends a little, but its length has to stay within 5
            // percent of the lap, for example within 60 on a lap of 1200.
            EXPECT_NEAR(wp->Length(), info->length, info->length * 0.05f);
        }
        // The fly-over ends behind the grid, low, looking down the road.
        auto* route = Root("FlyOverRoute")->GetComponent<FlyOverRoute>();
        ASSERT_GE(route->keys.size(), 4u);
        Vec3 pos;
        Quat rot;
        // Evaluating at exactly the full duration must still succeed, since that gives the final
        // pose which the next checks measure.
        ASSERT_TRUE(route->Evaluate(route->Duration(), pos, rot));
        // A dot product above 0.7 keeps the final view within about 45 degrees of the driving
        // direction.
        EXPECT_GT(glm::dot(rot * Axis::Forward, start.tangent), 0.7f) << name;
        // Projected on the start tangent, a negative value lies behind the line, so the camera
        // must end further back than the spawn distance. Its height may be at most 10 above the
        // start, whereas the first key has to be more than 30 above it.
        EXPECT_LT(glm::dot(pos - start.position, start.tangent), -TrackLayout::kSpawnBehindStart);
        EXPECT_LT(pos.y - start.position.y, 10.0f);
        EXPECT_GT(route->keys.front().position.y - start.position.y, 30.0f);
        EXPECT_LE(route->enableMainCameraAt, route->Duration());
    }
}

TEST_F(TrackBuilderTest, LapMarkersFollowTheLapCount) {
    // The same track is built with three counts, so the number of markers has to come from the
    // build options and not from the track.
    for (int laps : {1, 2, 5}) {
        engine.Clear();
        TrackBuildOptions o;
        o.laps = laps;
        ASSERT_NE(TrackBuilder::BuildNamed(engine, "NebulaRing", o), nullptr);
        EXPECT_EQ(Root("EndingGame")->GetTransform().ChildCount(), laps);
    }
}

TEST_F(TrackBuilderTest, TheArrowsAreAStripOverTheRoadOnlyWithTheOverlay) {
    for (bool overlay : {true, false}) {
        engine.Clear();
        TrackBuildOptions o;
        o.chevronOverlay = overlay;
        ASSERT_NE(TrackBuilder::BuildNamed(engine, "NebulaRing", o), nullptr);
        // Comparing the presence of the strip with the flag checks both directions: it must exist
        // with the overlay and be absent without it. The look tested below changes along with it,
        // so the arrows are part of the road's own look when there is no strip.
        EXPECT_EQ(GameObject::Find("Road/RoadChevrons") != nullptr, overlay);
        auto* road = Root("Road")->GetComponent<TrackVisual>();
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->look, overlay ? TrackLook::RoadSurface : TrackLook::RoadWithChevrons);
    }
}

// A run nobody watches builds the same objects but gives the decoration (the
// planets, their clouds, the far meteor fields) no look; the road keeps its own.
TEST_F(TrackBuilderTest, UnwatchedRunsGiveTheDecorationNoLook) {
    RenderSystem& render = RenderSystem::Install(engine, false);
    for (bool unwatched : {false, true}) {
        SCOPED_TRACE(unwatched ? "unwatched" : "watched");
        engine.Clear();
        // The flag is set before the build, because the test looks at which components the objects
        // were given while being built.
        render.SetUnwatched(unwatched);
        ASSERT_NE(TrackBuilder::BuildNamed(engine, "NebulaRing", {}), nullptr);
        GameObject* planet = GameObject::Find("Scenery/Sky/Planet_0");
        GameObject* clouds = GameObject::Find("Scenery/Sky/Planet_0/Clouds");
        GameObject* rock = GameObject::Find("Scenery/MeteorField_0/Rock_0");
        ASSERT_NE(planet, nullptr);
        ASSERT_NE(clouds, nullptr);
        ASSERT_NE(rock, nullptr);
        for (GameObject* o : {planet, clouds, rock}) {
            // One comparison serves both runs: watched, the component must be there; unwatched, it
            // must be missing. The objects themselves were asserted to exist in both cases, so a
            // missing planet cannot pass for a planet without a look.
            EXPECT_EQ(o->GetComponent<TrackVisual>() == nullptr, unwatched) << o->Name();
            EXPECT_EQ(o->GetComponent<MeshRenderer>() == nullptr, unwatched) << o->Name();
        }
        EXPECT_NE(Root("Road")->GetComponent<TrackVisual>(), nullptr);
        EXPECT_NE(Root("Road")->GetComponent<MeshRenderer>(), nullptr);
    }
}

TEST_F(TrackBuilderTest, EveryCareerTrackIsASceneAndLoadsByName) {
    // The names the career uses.
    std::ifstream in(std::string(NOVA_SOURCE_DIR) + "/content/config/LevelAsset.json");
    const nlohmann::json levels = nlohmann::json::parse(in);
    // A set counts a track once however many levels use it, so the expected six are distinct
    // names.
    std::set<std::string> used;
    for (const auto& w : levels["worlds"])
        for (const auto& l : w["levels"]) used.insert(l["trackName"].get<std::string>());
    EXPECT_EQ(used.size(), 6u);
    // The same function feeds the scene registration and the direct builds below, giving
    // CrystalCanyon five laps and the other tracks two.
    const auto laps = [](const std::string& n) { return n == "CrystalCanyon" ? 5 : 2; };
    const auto registered = RegisterTrackScenes(laps);
    // The race scene files add the director, HUD and cameras (game components
    // this module does not know; the race tests load them): here each name is a
    // scene and the track part of it builds by that name.
    for (const std::string& n : used) {
        EXPECT_NE(std::find(registered.begin(), registered.end(), n), registered.end()) << n;
        EXPECT_TRUE(engine.Scenes().HasScene(n)) << n;
        TrackBuildOptions options;
        options.laps = laps(n);
        GameObject* track = TrackBuilder::BuildNamed(engine, n, options);
        ASSERT_NE(track, nullptr) << n;
        GameObject* finish = GameObject::FindWithTag("EndingGame");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->GetTransform().ChildCount(), n == "CrystalCanyon" ? 5 : 2);
        // The checkpoint volumes carry the same tag as their root, so this also requires the tag
        // search to reach the root before its children.
        EXPECT_EQ(GameObject::FindWithTag("CheckPoints")->Name(), "CheckPoints");
        EXPECT_EQ(Layers::LayerToName(GameObject::Find("CheckPoints/CheckPoint_0")->Layer()), "Checkpoints") << n;
        // Clearing at the end of each pass keeps the next tag search from returning this track's
        // finish line.
        engine.Clear();
    }
}

TEST_F(TrackBuilderTest, AnUnusableTrackBuildsNothing) {
    TrackDescription t = Clockwise();
    // Two points cannot enclose a loop. The build has to report this and return null without
    // leaving a half-made root behind; an unknown track name must do the same.
    t.points.resize(2);
    LogCapture log;
    EXPECT_EQ(TrackBuilder::Build(engine, t, {}), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
    EXPECT_TRUE(log.contains("do not make a usable loop", LogLevel::Error));
    EXPECT_EQ(TrackBuilder::BuildNamed(engine, "NoSuchTrack", {}), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(TrackBuilderTest, ComputerShipPathsCarryAShipRoundTheTrack) {
    TrackBuildOptions o;
    GameObject* track = TrackBuilder::BuildNamed(engine, "CrystalCanyon", o);
    ASSERT_NE(track, nullptr);
    auto curve = track->GetComponent<TrackInfo>()->curve;
    GameObject* path = GameObject::Find("Paths/Path_3");
    ASSERT_NE(path, nullptr);
    GameObject* ship = engine.CreateObject("Enemy");
    GameObject* target = engine.CreateObject("Target_AI", &ship->GetTransform());
    // The two components have opposite roles: the follower is given the ship, while the animator
    // is given the steering point that it places. That point is a child of the ship, so it has to
    // be placed anew each step.
    path->GetComponent<PathFollower>()->target = ship;
    path->GetComponent<WaypointPathAnimator>()->target = target;
    // Steer a point mass at the steering point, as a computer ship would, for two laps' worth.
    Vec3 pos = curve->Frame(-15).At(0, 0.8f);
    Vec3 vel = curve->Frame(-15).tangent * 20.0f;
    float travelled = 0;
    const float dt = 0.02f;
    // The step limit only ends a run that gets stuck. At about 40 per second and 0.02 s a step,
    // 2.2 laps of a 2000 long track take roughly 5500 of the 9000 steps.
    for (int i = 0; i < 9000 && travelled < 2.2f * curve->Length(); ++i) {
        // The order matters: the ship is moved first, then the follower steps, then the steering
        // point is placed, and only then is it read. Any other order would steer by the previous
        // step's positions.
        ship->GetTransform().SetPosition(pos);
        path->GetComponent<PathFollower>()->Step(dt);
        path->GetComponent<WaypointPathAnimator>()->PlaceTarget();
        const Vec3 want = Vector::Normalized(target->GetTransform().Position() - pos) * 40.0f;
        // Each step closes 6 percent of the gap to the wanted velocity (3 * 0.02), so the mass
        // turns with a lag as a ship would. The cap at 1 stops a larger time step from
        // overshooting.
        vel += (want - vel) * std::min(1.0f, 3.0f * dt);
        pos += vel * dt;
        travelled += glm::length(vel) * dt;
        // The ship never strays off the road.
        float best = 1e9f;
        TrackFrame f;
        // Only 30 units either side of the follower's distance are searched, so another stretch of
        // track passing close by cannot be taken for the road under the ship.
        for (float d = path->GetComponent<PathFollower>()->Distance() - 30; d < path->GetComponent<PathFollower>()->Distance() + 30; d += 1) {
            const TrackFrame g = curve->Frame(d);
            const float dist = glm::length(g.position - pos);
            if (dist < best) best = dist, f = g;
        }
        // The offset is measured along the frame's right axis, which leaves height out of it. A
        // fatal assertion ends the run at the first step off the road, since later steps would
        // only repeat the failure.
        ASSERT_LT(std::abs(glm::dot(pos - f.position, f.right)), f.halfWidth) << "step " << i;
    }
    // Passing two laps shows that the loop ended by distance and not by its step limit.
    EXPECT_GT(travelled, 2.0f * curve->Length());
    EXPECT_EQ(path->GetComponent<PathFollower>()->ReacquireCount(), 0);
}

}  // namespace

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace {

TEST_F(TrackBuilderTest, ShipsFindTheRoadBelowThemAndHitTheWalls) {
    // Added once, before any track is built, and used through the same reference after each clear,
    // so the system must outlive the objects it collides with.
    auto& physics = engine.AddSystem<PhysicsWorld>();
    for (const std::string& name : AuthoredTracks()) {
        engine.Clear();
        GameObject* track = TrackBuilder::BuildNamed(engine, name, {});
        ASSERT_NE(track, nullptr);
        auto curve = track->GetComponent<TrackInfo>()->curve;
        const std::uint32_t road = Layers::GetMask({"Road"});
        const std::uint32_t walls = Layers::GetMask({"SideWalls"});
        // The race director's placing ray: 2 m straight down from 1 m above the road.
        GameObject* spawn = GameObject::Find("SpawnPoints/PlayerSpawn");
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(spawn->GetTransform().Position(), -Axis::Up, 2.0f, hit, road)) << name;
        EXPECT_EQ(hit.GameObjectHit()->Tag(), "Road");
        EXPECT_NEAR(hit.distance, TrackLayout::kSpawnHeight, 0.05f);
        // All round the lap the road is under the hover rays, except in a jump's gap.
        int misses = 0;
        for (float d = 0; d < curve->Length(); d += 10) {
            const TrackFrame f = curve->Frame(d);
            // The ray starts halfway between centre and right edge and follows the frame's own up
            // axis, so it meets banked road squarely. From 0.8 above the surface, a length of 1.1
            // reaches 0.3 below it.
            const bool found = physics.Raycast(f.At(0.5f * f.halfWidth, 0.8f), -f.up, 1.1f, hit, road);
            // Samples within 3 of a gap are not required to hit, but their misses still count
            // below.
            if (f.road && curve->Frame(d - 3).road && curve->Frame(d + 3).road) {
                EXPECT_TRUE(found) << name << " at " << d;
                if (found) {
                    EXPECT_GT(glm::dot(hit.normal, f.up), 0.99f);
                }
            }
            misses += !found;
            // Sideways from the centre, a wall stops the ray where the segment has one.
            if (curve->WallsAt(d) == WallSides::Both && curve->WallsAt(d + 4) == WallSides::Both &&
                curve->WallsAt(d - 4) == WallSides::Both) {
                // The ray reaches 1 past the road's edge. Requiring walls 4 before and after as
                // well keeps the samples away from the ends of a walled stretch.
                EXPECT_TRUE(physics.Raycast(f.At(0, 0.8f), f.right, f.halfWidth + 1, hit, walls)) << name << " at " << d;
                EXPECT_TRUE(physics.Raycast(f.At(0, 0.8f), -f.right, f.halfWidth + 1, hit, walls)) << name << " at " << d;
            }
        }
        // Works both ways: a track with jumps must show at least one miss, and a track without
        // them must show none.
        EXPECT_EQ(misses > 0, !curve->Jumps().empty()) << name;
    }
}

}  // namespace
