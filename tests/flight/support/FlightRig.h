#pragma once
// A physics scene for the flight tests: the engine with physics, input and UI
// systems, the game's layers, flat or broken roads on layer "Road", ships made
// from the real templates (player and computer ships) and a driver that feeds Move every physics step.
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/input/InputRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "enemy/EnemyRegistration.h"
#include "flight/FlightRegistration.h"
#include "flight/model/SpaceShipController.h"
#include "race/RaceRegistration.h"
#include "race/director/RaceState.h"
#include "scenery/SceneryRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nova {
// From engine/render/RenderSystem.h
// (declared here to keep this helper header light).
void RegisterRenderComponents();
}  // namespace nova

namespace nova::test {

// The race's state as the tests move it (no director in these scenes).
struct FakeRace {
    RaceState state;
    FakeRace() { state.MakeCurrent(); }
};

// Calls Move with fixed inputs every physics step while `active`.
class MoveDriver : public Component {
public:
    SpaceShipController* ship = nullptr;
    float yaw = 0, roll = 0, throttle = 0;
    bool active = true;
    void FixedUpdate() override {
        if (!active || !ship) return;
        ShipInput in;
        in.yaw = yaw;
        in.roll = roll;
        in.throttle = throttle;
        ship->Move(in);
    }
};

inline void RegisterAllForFlightTests() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterInputComponents();
    RegisterAudioComponents();
    RegisterRaceComponents();
    RegisterFlightComponents();
    RegisterSceneryComponents();  // the ships' health bars turn to the camera
    // The computer ships' templates carry their control; without a race director it stays idle.
    RegisterEnemyComponents();
}

struct FlightRig {
    Engine engine;
    PhysicsWorld& world;
    InputSystem& input;

    explicit FlightRig(float fixedStep = 0.02f)
        : world(engine.AddSystem<PhysicsWorld>()), input(engine.AddSystem<InputSystem>()) {
        RegisterAllForFlightTests();
        EXPECT_TRUE(world.LoadLayerSettings(ContentPath::Resolve("physics/layers.json")));
        input.SetEventSource(InputEventSource::InjectedOnly);
        engine.Clock().fixedDeltaTime = fixedStep;
    }

    float Dt() { return engine.Clock().fixedDeltaTime; }
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(engine.Clock().fixedDeltaTime);
    }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Dt()))); }

    // A flat road surface (a triangle mesh, as the tracks are) of size.x by
    // size.z centred on `centreOfTop`, in 20 m tiles.
    GameObject* Road(const std::string& name, Vec3 centreOfTop, Vec3 size) {
        GameObject* o = engine.CreateObject(name);
        o->SetLayer(Layers::NameToLayer("Road"));
        o->SetTag("Road");
        o->GetTransform().SetPosition(centreOfTop);
        std::vector<Vec3> v;
        std::vector<int> tri;
        const int tiles = std::max(1, static_cast<int>(size.z / 20.0f));
        for (int i = 0; i <= tiles; ++i) {
            const float z = -0.5f * size.z + size.z * static_cast<float>(i) / static_cast<float>(tiles);
            v.push_back({-0.5f * size.x, 0, z});
            v.push_back({0.5f * size.x, 0, z});
        }
        for (int i = 0; i < tiles; ++i) {
            const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            tri.insert(tri.end(), {a, c, b, b, c, d});
        }
        o->AddComponent<MeshCollider>()->SetMesh(std::move(v), std::move(tri));
        return o;
    }
    // A straight flat road along +z from z = -50 to z = length - 50.
    GameObject* Straight(float length = 3000.0f) {
        return Road("Road", Vec3(0, 0, length * 0.5f - 50.0f), Vec3(60, 1, length));
    }

    GameObject* Ship(const std::string& templateName, Vec3 position = {0, 0.8f, 0}, float yaw = 0) {
        auto t = Template::Load(templateName);
        EXPECT_TRUE(t) << templateName;
        if (!t) return nullptr;
        return engine.Instantiate(*t, position, Rotation::Euler(0, yaw, 0));
    }

    MoveDriver* Drive(GameObject* ship, float yaw, float roll, float throttle) {
        auto* d = ship->AddComponent<MoveDriver>();
        d->ship = ship->GetComponent<SpaceShipController>();
        d->yaw = yaw;
        d->roll = roll;
        d->throttle = throttle;
        return d;
    }
};

// Heading in degrees, 0 along +z, positive to the right (clockwise seen from above).
inline float Heading(const Transform& t) {
    const Vec3 f = t.Forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace nova::test
