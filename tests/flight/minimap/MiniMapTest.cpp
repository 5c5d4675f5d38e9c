// The minimap: its camera over the player, the markers that follow their
// ships and go with a ship that leaves the race, the map's scroll and the
// top-down turn.
#include "tests/flight/support/FlightRig.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/minimap/MiniMapFollower.h"
#include "flight/minimap/MinimapIconReceiver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nova;
using namespace nova::test;

namespace {

// A computer ship's side of the minimap: it keeps the marker it is given.
class IconKeeper : public Component, public MinimapIconReceiver {
public:
    // Keeps the arguments as they come, so a test can compare them with the follower's own marker.
    // The sprite belongs to the marker, and the pointer here is only borrowed.
    void SetMinimapIcon(SpriteRenderer* i, const std::string& normal, const std::string& death) override {
        icon = i;
        normalSprite = normal;
        deathSprite = death;
    }
    // Null until a marker is handed over, so a ship that was passed by shows up as a failed
    // comparison.
    SpriteRenderer* icon = nullptr;
    std::string normalSprite, deathSprite;
};

// Each test starts from one player, two enemies and a follower that has already run for one step.
// The fly-over has not ended at that point, so a test that needs the camera on must end it itself.
class MiniMap : public ::testing::Test {
protected:
    void SetUp() override {
        playerShip = rig.engine.CreateObject("Player");
        playerShip->SetTag("Player");
        // The player stands away from the origin, so a camera or marker left at its default place
        // cannot pass for one that follows.
        playerShip->GetTransform().SetPosition({10, 2, 20});
        for (int i = 0; i < 2; ++i) {
            GameObject* e = rig.engine.CreateObject("Enemy " + std::to_string(i));
            e->SetTag("Enemy");
            // The enemies stand side by side at x = 18 and x = 26, so no two ships share a
            // position.
            e->GetTransform().SetPosition({10.0f + 8.0f * static_cast<float>(i + 1), 2, 30});
            keepers.push_back(e->AddComponent<IconKeeper>());
            enemies.push_back(e);
        }
        // The ships and their tags must be in place before the follower's first step, because
        // ships added after that get no marker.
        GameObject* root = rig.engine.CreateObject("Minimap");
        GameObject* camObject = rig.engine.CreateObject("MinimapCamera", &root->GetTransform());
        camObject->SetTag("MinimapCamera");
        camObject->GetTransform().SetPosition({0, -60, 0});
        camera = camObject->AddComponent<Camera>();
        follower = camObject->AddComponent<MiniMapFollower>();
        rig.Steps(1);
    }
    // Finds the marker by the ship it tracks, so tests do not depend on the order of the list. The
    // reference points into the follower's own list and holds only while that list is not rebuilt.
    MiniMapFollower::StateMiniMapMarker& MarkerOf(GameObject* ship) {
        for (auto& m : follower->stateMiniMapMarker)
            if (m.trackedObject.Get() == ship) return m;
        // Throwing ends the test with a message, where a null result would have to be checked at
        // each use.
        throw std::runtime_error("no marker");
    }

    // Declared before the rig, so it is built first and destroyed last: the race state outlives
    // the scene objects.
    FakeRace race;
    FlightRig rig;
    GameObject* playerShip = nullptr;
    std::vector<GameObject*> enemies;
    std::vector<IconKeeper*> keepers;
    Camera* camera = nullptr;
    MiniMapFollower* follower = nullptr;
};

TEST_F(MiniMap, ShowsUpWhenTheFlyOverEndsAndFollowsThePlayerFromAbove) {
    EXPECT_FALSE(camera->Enabled()) << "nothing is drawn before the camera pan ends";
    race.state.FlyOverEnded();
    rig.Steps(2);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(camera->orthographic);
    playerShip->GetTransform().SetPosition({40, 3, -15});
    rig.Steps(1);
    const Vec3 at = follower->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 40);
    EXPECT_FLOAT_EQ(at.z, -15);
    EXPECT_FLOAT_EQ(at.y, -60) << "the camera keeps its own height";
    // Forward is a unit vector, so -0.99 allows a tilt of about 8 degrees at most.
    EXPECT_LT(follower->GetTransform().Forward().y, -0.99f) << "it looks straight down";
}

TEST_F(MiniMap, MarkersFollowTheirShipsAndTheEnemiesKeepTheirs) {
    ASSERT_EQ(follower->stateMiniMapMarker.size(), 3u) << "the player and the two enemies";
    EXPECT_EQ(MarkerOf(playerShip).sprite->sortingOrder, 1) << "the player's marker above the others";
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(MarkerOf(enemies[i]).sprite->sortingOrder, 0);
        EXPECT_EQ(keepers[i]->icon, MarkerOf(enemies[i]).sprite.Get()) << "the enemy's health gets its marker";
        EXPECT_FALSE(keepers[i]->deathSprite.empty());
    }
    // The ship's height of 5 must not reach the marker, which stays at -99, below the camera at
    // -60 that looks down on it.
    enemies[0]->GetTransform().SetPosition({25, 5, 44});
    enemies[0]->GetTransform().SetRotation(Rotation::Euler(0, 90, 0));
    rig.Steps(1);
    const Transform& marker = MarkerOf(enemies[0]).markerTransform->GetTransform();
    EXPECT_NEAR(marker.Position().x, 25, 1e-3);
    EXPECT_NEAR(marker.Position().y, -99, 1e-3);
    EXPECT_NEAR(marker.Position().z, 44, 1e-3);
    // A yaw of 90 degrees heads along +x, so the sprite's top should come out as (1, 0, 0).
    const Vec3 up = marker.Rotation() * Vec3(0, 1, 0);  // the sprite's top points where the ship heads
    EXPECT_NEAR(up.x, 1, 1e-3);
    EXPECT_NEAR(up.z, 0, 1e-3);

    // Ships created after the set-up have no marker.
    GameObject* late = rig.engine.CreateObject("Late");
    late->SetTag("Enemy");
    rig.Steps(1);
    EXPECT_EQ(follower->stateMiniMapMarker.size(), 3u);
}

TEST_F(MiniMap, AShipThatLeavesTheRaceLeavesAFadingCrossThenNothing) {
    auto& m = MarkerOf(enemies[1]);
    enemies[1]->SetActive(false);
    rig.Steps(1);
    EXPECT_TRUE(m.markerTransform->ActiveSelf()) << "the cross shows where it went out";
    // The extra 0.2 s carries the clock past the end of the fade, so the check does not hang on
    // the exact step.
    rig.Seconds(follower->knockoutMarkerSeconds + 0.2f);
    EXPECT_FALSE(m.markerTransform->ActiveSelf());
    EXPECT_TRUE(MarkerOf(enemies[0]).markerTransform->ActiveSelf()) << "the others stay";
}

// Whether the mesh's triangles (on the ground, x and z) hold the point.
bool Covers(const Mesh& mesh, Vec2 p) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Drops the height: world x and z become the x and y of the flat test.
    auto at = [&](std::uint32_t i) { return Vec2(v[i].position.x, v[i].position.z); };
    // The sign tells on which side of the line from a to b the point c lies; it is 0 on the line
    // itself.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec2 a = at(idx[t]), b = at(idx[t + 1]), c = at(idx[t + 2]);
        const float d0 = cross(a, b, p), d1 = cross(b, c, p), d2 = cross(c, a, p);
        // Either winding is accepted, since the point only has to be on the same side of all three
        // edges. Zero counts as inside, so a point on an edge shared by two triangles is not taken
        // for a gap.
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
}

TEST_F(MiniMap, TheMapAndItsRingDrawOnlyTheirCircleAndMeetWithoutAGap) {
    GameObject* plane = follower->MiniMap.Get();
    ASSERT_NE(plane, nullptr);
    Transform* ringObject = plane->GetTransform().Find("Ring");
    ASSERT_NE(ringObject, nullptr);
    const Mesh& map = *plane->GetComponent<MeshFilter>()->mesh;
    const Mesh& ring = *ringObject->GetGameObject().GetComponent<MeshFilter>()->mesh;
    // On the unit plane, in 256ths: the ring's texture is seen from 119.5 to
    // 126.5 and opaque from 120.5 to 125.5.
    for (int i = 0; i < 360; ++i) {
        SCOPED_TRACE(testing::Message() << "at " << i * 0.5f << " degrees");
        const float a = glm::radians(i * 0.5f);
        const Vec2 dir(std::cos(a), std::sin(a));
        // Dividing by 256 turns texture units into plane units, where the edge is at 128 / 256 =
        // 0.5. The outer two radii lie 0.1 inside the visible band.
        for (float r : {119.6f, 123.0f, 126.4f}) EXPECT_TRUE(Covers(ring, dir * (r / 256))) << "ring at " << r;
        EXPECT_FALSE(Covers(ring, dir * (118.0f / 256))) << "the ring leaves the map's middle alone";
        // 120.6 is just past the ring's opaque inner edge at 120.5, so the map must reach under
        // the ring. With 125.6 left uncovered below, its rim has to fall between the two.
        for (float r : {0.0f, 60.0f, 120.6f}) EXPECT_TRUE(Covers(map, dir * (r / 256))) << "map at " << r;
        EXPECT_FALSE(Covers(map, dir * (125.6f / 256))) << "the map ends under the ring";
    }
    // This point is about 0.69 from the centre, outside the circle of radius 0.5 but inside the
    // square plane.
    EXPECT_FALSE(Covers(map, {0.49f, 0.49f})) << "no square corners";
}

TEST(MiniMapRules, TheMapScrollsAgainstTheMovementAndStartsCentred) {
    // A map the plane's size laid at the start: no offset there, and moving by
    // d shifts the texture by d / plane size.
    const Vec2 start(100, -40);
    const float plane = 200;
    // Gives (0, -140), so the map spans 200 units each way from there and has the start at its
    // centre.
    const Vec2 mapMin = start - Vec2(plane * 0.5f);
    struct Case {
        Vec2 at, offset;
    } cases[] = {{start, {0, 0}}, {start + Vec2(50, 0), {0.25f, 0}}, {start + Vec2(-20, 100), {-0.1f, 0.5f}}};
    for (const Case& c : cases) {
        // The result holds the texture scale in x and y and the offset in z and w. Moving by (-20,
        // 100) gives -20 / 200 = -0.1 and 100 / 200 = 0.5.
        const Vec4 st = MiniMapFollower::MapScaleOffset(mapMin, Vec2(plane), c.at, plane);
        EXPECT_FLOAT_EQ(st.x, 1);
        EXPECT_FLOAT_EQ(st.y, 1);
        EXPECT_NEAR(st.z, c.offset.x, 1e-5);
        EXPECT_NEAR(st.w, c.offset.y, 1e-5);
    }
    // A map twice the plane: half the texture across the plane.
    EXPECT_FLOAT_EQ(MiniMapFollower::MapScaleOffset(mapMin, Vec2(2 * plane), start, plane).x, 0.5f);
}

TEST(MiniMapRules, TheTopDownViewPutsTheHeadingUpTheScreen) {
    // The angles take in a negative and a half turn, so a swapped sine and cosine or a lost sign
    // shows up.
    for (float yaw : {0.0f, 90.0f, -45.0f, 180.0f}) {
        const Quat q = MiniMapFollower::TopDown(yaw);
        // Forward is where the camera looks and up is the top of the screen. At yaw 90 up should
        // be +x, at yaw 0 it should be +z.
        const Vec3 forward = q * Vec3(0, 0, 1), up = q * Vec3(0, 1, 0);
        const float r = glm::radians(yaw);
        EXPECT_NEAR(forward.y, -1, 1e-4) << yaw;
        EXPECT_NEAR(up.x, std::sin(r), 1e-4) << yaw;
        EXPECT_NEAR(up.z, std::cos(r), 1e-4) << yaw;
    }
}

}  // namespace
