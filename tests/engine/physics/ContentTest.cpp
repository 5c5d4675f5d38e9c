// The authored layer table and collision matrix, bad matrix files, and the
// physics playground scene built from its file.
#include "tests/engine/physics/PhysicsRig.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/RegisterPhysicsComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace nova::test {
namespace {

const std::string kContent = std::string(NOVA_SOURCE_DIR) + "/content";

// The parse call has no error callback, so a missing or malformed file throws and fails the
// calling test instead of yielding an empty value.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(PhysicsContent, LayerTablesAgree) {
    auto names = ReadJson(kContent + "/layers.json")["layers"];
    auto physics = ReadJson(kContent + "/physics/layers.json")["layers"];
    // Whole JSON values are compared, so an entry added, dropped or renamed in just one of the two
    // files fails here.
    EXPECT_EQ(names, physics);
    for (const char* layer : {"Road", "CheckCollider", "SideWalls", "Obstacles", "Items", "BoostRegion",
                              "ChildColliders", "Bullet", "Guided_Missile", "Bomb", "Beams", "TrackBoundary",
                              "Checkpoints"}) {
        bool found = false;
        // Only the name has to turn up; which key it sits under is not checked. Once found is true
        // the || keeps it true for the remaining entries.
        for (const auto& [k, v] : names.items()) found = found || v == layer;
        EXPECT_TRUE(found) << layer;
    }
}

// Shots die on ships and solids (a beam is stopped by its ray), never in
// checkpoints, regions or sensors;
// regions see ships' hit volumes only, so one ship gives one event per region.
TEST(PhysicsContent, AuthoredMatrixKeepsShotsOutOfRegions) {
    Rig rig;
    ASSERT_TRUE(rig.world.LoadLayerSettings(kContent + "/physics/layers.json"));
    const LayerMatrix& m = rig.world.CollisionMatrix();
    auto L = [](const char* n) { return Layers::NameToLayer(n); };
    for (const char* shot : {"Bullet", "Guided_Missile", "Bomb", "Beams"}) {
        EXPECT_TRUE(m.Meets(L(shot), L("CheckCollider"))) << shot;
        // A beam's ray stops it at solids; its damage capsule meets ships' hit boxes only.
        for (const char* solid : {"Road", "SideWalls", "Obstacles", "Meteor"})
            EXPECT_EQ(m.Meets(L(shot), L(solid)), std::string(shot) != "Beams") << shot << " / " << solid;
        for (const char* region : {"Checkpoints", "Items", "BoostRegion", "TrackBoundary", "FireSensor", "ChildColliders"})
            EXPECT_FALSE(m.Meets(L(shot), L(region))) << shot << " / " << region;
    }
    EXPECT_TRUE(m.Meets(L("Bullet"), L("Guided_Missile")));
    EXPECT_FALSE(m.Meets(L("Bullet"), L("Bullet")));
    for (const char* region : {"Checkpoints", "Items", "BoostRegion", "TrackBoundary", "FireSensor"}) {
        EXPECT_TRUE(m.Meets(L(region), L("CheckCollider"))) << region;
        EXPECT_FALSE(m.Meets(L(region), L("ChildColliders"))) << region;
        EXPECT_FALSE(m.Meets(L(region), L("Default"))) << region;
    }
    EXPECT_TRUE(m.Meets(L("ChildColliders"), L("Road")));
    EXPECT_TRUE(m.Meets(L("Road"), L("Road")));  // unlisted layers meet everything
}

TEST(PhysicsContent, BadMatrixFilesAreRefusedAndLeaveTheMatrix) {
    // "Road" has to resolve to a layer, or the last two cases could not reach the faults they are
    // meant to show.
    NameTestLayers();
    const std::string dir = std::string(NOVA_BINARY_DIR) + "/physics-test";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each text breaks a different rule: syntax, the top-level table, a row's name, an entry's
    // name, a row's type. In "unknown entry" a valid name precedes the bad one, so the failure
    // comes partway through a row.
    const Case cases[] = {
        {"not json", "{ \"meets\": [", "not valid JSON"},
        {"no table", "{ \"layers\": {} }", "expected an object \"meets\""},
        {"unknown row", "{ \"meets\": { \"Nowhere\": [] } }", "unknown layer \"Nowhere\""},
        {"unknown entry", "{ \"meets\": { \"Road\": [\"Road\", \"Sky\"] } }", "unknown layer \"Sky\""},
        {"not a list", "{ \"meets\": { \"Road\": \"Road\" } }", "expected a list"},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/bad.json";
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before LoadFromFile opens it. Opening it also truncates the previous
        // case's text.
        std::ofstream(path) << c.text;
        LayerMatrix m;
        // One pair is switched off beforehand, so the two Meets checks below can tell an untouched
        // matrix from one reset to all true or cleared to all false.
        m.Set(kRoadLayer, kItemsLayer, false);
        LogCapture log;
        EXPECT_FALSE(m.LoadFromFile(path)) << c.name;
        EXPECT_FALSE(m.Meets(kRoadLayer, kItemsLayer)) << c.name;
        EXPECT_TRUE(m.Meets(kRoadLayer, kRoadLayer)) << c.name;
        // This must be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(log.entries().empty()) << c.name;
        EXPECT_NE(log.entries().back().text.find(c.message), std::string::npos) << c.name << ": " << log.entries().back().text;
        EXPECT_NE(log.entries().back().text.find(path), std::string::npos) << c.name;
    }
    LogCapture log;
    EXPECT_FALSE(LayerMatrix().LoadFromFile(dir + "/missing.json"));
}

// Malformed meshes from content log and collide with nothing.
TEST(PhysicsContent, BadMeshesAreLoggedAndInert) {
    Rig rig;
    LogCapture log;
    // Three vertices allow indices 0 to 2, so 7 is out of range.
    AddMesh(rig, "Broken", kRoadLayer, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    // Two indices do not make up a whole triangle.
    AddMesh(rig, "Short", kRoadLayer, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_NE(log.entries()[0].text.find("'Broken'"), std::string::npos);
    rig.Step();
    RaycastHit hit;
    // The ray falls inside the triangle the three vertices would form (0.2 + 0.2 < 1) and is long
    // enough to reach it, so a miss means no such surface exists.
    EXPECT_FALSE(rig.world.Raycast(Vec3(0.2f, 1, 0.2f), Vec3(0, -1, 0), 5, hit));
}

// Keeps one name per enter event, in order and with repeats, so a second collider of the same ship
// or a re-entry shows up as an extra element.
class GateCounter : public Component, public TriggerHandler {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.GetGameObject().Name()); }
};

class Cruise : public Component {
public:
    Rigidbody* body = nullptr;
    float speed = 15;
    void FixedUpdate() override {
        Vec3 v = body->Velocity();
        Vec3 forward = GetTransform().Forward() * speed;
        // Only the horizontal part is overwritten. Keeping v.y leaves falling and resting on the
        // road to the physics.
        body->SetVelocity(Vec3(forward.x, v.y, forward.z));
    }
};

// The playground: a ship driven along the south straight crosses the gate once
// (its hull is on a layer the gate does not see), the walls hold a ball, and
// rays find the road and the mesh ramp.
TEST(PhysicsContent, PlaygroundSceneWorks) {
    // The content root is shared by the whole process, so it is saved here and put back once the
    // scene is loaded. It must be set before ActivateNow, which is given only a scene name.
    const std::string previous = ContentPath::Root();
    ContentPath::SetRoot(kContent);
    RegisterPhysicsComponents();
    Rig rig;
    ASSERT_TRUE(rig.world.LoadLayerSettings(kContent + "/physics/layers.json"));
    ASSERT_TRUE(rig.engine.Scenes().ActivateNow("PhysicsPlayground"));
    ContentPath::SetRoot(previous);
    // These totals are exact, so adding or removing a body or collider in the scene file means
    // updating them.
    EXPECT_EQ(rig.world.BodyCount(), 3u);
    EXPECT_EQ(rig.world.ColliderCount(), 19u);

    GameObject* gate = GameObject::Find("CheckPoints/Checkpoint0");
    ASSERT_NE(gate, nullptr);
    auto* counter = gate->AddComponent<GateCounter>();
    GameObject* ship = GameObject::Find("Ship");
    ASSERT_NE(ship, nullptr);
    auto* rb = ship->GetComponent<Rigidbody>();
    ASSERT_EQ(rb->SolidColliders().size(), 2u);
    auto* cruise = ship->AddComponent<Cruise>();
    cruise->body = rb;
    rig.Step(150);  // 3 s at 15 m/s from x = -20: past the gate at x = 0
    EXPECT_EQ(counter->entered, (std::vector<std::string>{"CheckCollider"}));
    // Unhindered, the ship would cover 45 m and end near x = 25; the bound only asks that it is
    // well past the gate.
    EXPECT_GT(ship->GetTransform().Position().x, 5.0f);
    // Resting on the road on its hull (0.1 up, 0.2 half height): the check box
    // does not meet the road.
    EXPECT_NEAR(ship->GetTransform().Position().y, 0.1f, 0.05f);

    Rigidbody* ball = GameObject::Find("Ball")->GetComponent<Rigidbody>();
    ball->SetVelocity(Vec3(30, 0, 0));
    // At 0.02 s per step this is 2 s, in which a ball kept at 30 m/s would travel 60 m.
    rig.Step(100);
    EXPECT_LT(ball->GetTransform().Position().x, 35.0f);

    RaycastHit hit;
    // The mask limits the rays to road colliders, so nothing on another layer can be the hit.
    const std::uint32_t road = Layers::GetMask({"Road"});
    // From y = 5 the 10 m ray reaches down to y = -5; the expected hit at 0.8 lies 4.2 m along it.
    ASSERT_TRUE(rig.world.Raycast(Vec3(14, 5, 20), Vec3(0, -1, 0), 10, hit, road));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 0.8f, 1e-3f);
    ASSERT_TRUE(rig.world.Raycast(Vec3(-30, 5, -5), Vec3(0, -1, 0), 10, hit, road));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "RoadWest");
}

}  // namespace
}  // namespace nova::test
