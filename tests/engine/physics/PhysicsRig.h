/*
 * Tests build a scene through Rig, advance it with Rig::Step and read the outcome from the
 * components or the world. Rig holds the engine by value and only a reference to its PhysicsWorld,
 * so pointers returned by the builders are for use while that Rig lives. MakeRingTrack yields
 * plain vertex and index arrays that AddMesh can turn into a collider. MakeShip assembles the
 * object tree that HoverShip::FixedUpdate depends on, and its casts tell road from obstacles by
 * the layer constants.
 */
#pragma once
// Scaffolding for the physics tests and the benchmark: an engine with a
// physics world, builders for static geometry and bodies, a looped track mesh
// and ship-like bodies that hover on four thruster rays.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

#include <cmath>
#include <string>
#include <vector>

namespace nova::test {

// These are layer indices, not masks: queries take 1u << layer, so the road's index 8 becomes the
// mask 256.
inline constexpr int kRoadLayer = 8;
inline constexpr int kCheckColliderLayer = 9;
inline constexpr int kSideWallsLayer = 10;
inline constexpr int kObstaclesLayer = 11;
inline constexpr int kItemsLayer = 12;
inline constexpr int kChildCollidersLayer = 14;

inline void NameTestLayers() {
    Layers::SetName(kRoadLayer, "Road");
    Layers::SetName(kCheckColliderLayer, "CheckCollider");
    Layers::SetName(kSideWallsLayer, "SideWalls");
    Layers::SetName(kObstaclesLayer, "Obstacles");
    Layers::SetName(kItemsLayer, "Items");
    Layers::SetName(kChildCollidersLayer, "ChildColliders");
}

struct Rig {
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // bound to the result of a call on engine.
    PhysicsWorld& world;
    Rig() : world(engine.AddSystem<PhysicsWorld>()) { NameTestLayers(); }

    // One frame of exactly one physics step.
    void Step(int n = 1) {
        // n counts steps, so Step(60) is 60 frames of one step each; tests that count stay events
        // rely on that.
        for (int i = 0; i < n; ++i) engine.Step(engine.Clock().fixedDeltaTime);
    }

    // Adds no Rigidbody, so a hit on the box reports a null rigidbody. The size is the full edge
    // length: 1 along z at z = 10 covers 9.5 to 10.5.
    GameObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0,
                          bool trigger = false, Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        // Size and trigger flag are assigned after the component was added, so the world is asked
        // to rebuild the shape from the final values.
        world.RebuildCollider(*box);
        return o;
    }

    // Gravity is left at its default, so a test that needs the body to stay put must turn it off
    // on the body or in the world.
    Rigidbody* SphereBody(const std::string& name, const Vec3& position, float radius, int layer = 0,
                          bool trigger = false) {
        GameObject* o = engine.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        auto* rb = o->AddComponent<Rigidbody>();
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        s->isTrigger = trigger;
        world.RebuildCollider(*s);
        return rb;
    }

    Rigidbody* BoxBody(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        GameObject* o = engine.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        auto* rb = o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->size = size;
        world.RebuildCollider(*o->GetComponent<BoxCollider>());
        return rb;
    }
};

// A closed ring of road: `segments` steps around, `strips` quads across,
// radius to the centre line, width; optional walls of `wallHeight` on both
// edges as a second mesh. Two triangles per quad.
struct TrackMesh {
    std::vector<Vec3> roadVertices, wallVertices;
    std::vector<int> roadTriangles, wallTriangles;
};

// Both counts must be at least 1, as they are used as divisors. With 4 segments and 2 strips the
// road has 5 rows of 3 vertices and 16 triangles, which is 48 indices.
inline TrackMesh MakeRingTrack(int segments, int strips, float radius, float width, float wallHeight) {
    TrackMesh m;
    auto ring = [&](int i, float offset, float y) {
        // The modulo gives the last row angle 0 again, so it lies exactly on the first row and the
        // ring closes without a rounding gap.
        float a = 2.0f * 3.14159265f * static_cast<float>(i % segments) / static_cast<float>(segments);
        float r = radius + offset;
        // Gentle hills so rays meet slopes, not only a plane.
        float h = y + 0.5f * std::sin(3.0f * a);
        return Vec3(r * std::cos(a), h, r * std::sin(a));
    };
    for (int i = 0; i <= segments; ++i)
        for (int s = 0; s <= strips; ++s)
            m.roadVertices.push_back(ring(i, -0.5f * width + width * static_cast<float>(s) / static_cast<float>(strips), 0.0f));
    const int row = strips + 1;
    for (int i = 0; i < segments; ++i)
        for (int s = 0; s < strips; ++s) {
            // a and b lie in row i, c and d in the next. With 2 strips, i = 1 and s = 0 they are
            // 3, 4, 6 and 7. The order a, c, b makes the normal point up; swapping two would turn
            // the road over.
            int a = i * row + s, b = a + 1, c = a + row, d = c + 1;
            m.roadTriangles.insert(m.roadTriangles.end(), {a, c, b, b, c, d});
        }
    if (wallHeight > 0) {
        for (int side = 0; side < 2; ++side) {
            float offset = side == 0 ? -0.5f * width : 0.5f * width;
            // Both walls share one array, so the second wall's indices start after the first one's
            // 2 * (segments + 1) vertices.
            int base = static_cast<int>(m.wallVertices.size());
            for (int i = 0; i <= segments; ++i) {
                m.wallVertices.push_back(ring(i, offset, 0.0f));
                m.wallVertices.push_back(ring(i, offset, wallHeight));
            }
            for (int i = 0; i < segments; ++i) {
                int a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
                m.wallTriangles.insert(m.wallTriangles.end(), {a, c, b, b, c, d});
            }
        }
    }
    return m;
}

// Repeats the hill formula of MakeRingTrack, so y is the height above the centre line; change both
// together.
inline Vec3 RingPoint(float radius, float angle, float y) {
    return {radius * std::cos(angle), y + 0.5f * std::sin(3.0f * angle), radius * std::sin(angle)};
}

// Ship-like body: two boxes under "Colliders", four thrusters, hover forces
// from rays, a centre ray and four sensor sphere casts each physics step.
class HoverShip : public Component {
public:
    float desiredHeight = 0.8f;
    float thrusterStrength = 250.0f;
    std::uint32_t roadMask = 1u << kRoadLayer;
    std::uint32_t sensorMask = (1u << kSideWallsLayer) | (1u << kObstaclesLayer) | (1u << kChildCollidersLayer);
    float push = 0;  // engine force along the nose
    std::vector<Transform*> thrusters;
    Rigidbody* body = nullptr;
    int centreHits = 0;
    int sensorHits = 0;

    void FixedUpdate() override {
        PhysicsWorld& w = *PhysicsWorld::Find();
        Transform& t = GetTransform();
        Vec3 up = t.Up();
        RaycastHit hit;
        for (Transform* th : thrusters) {
            Vec3 p = th->Position();
            // The push falls linearly from full strength at distance 0 to nothing at
            // desiredHeight: with the defaults, a hit at 0.2 gives 250 * (1 - 0.25) = 187.5.
            if (w.Raycast(p, -th->Up(), desiredHeight, hit, roadMask, QueryTriggers::Collide, body))
                body->AddForceAtPosition(up * (thrusterStrength * (1.0f - hit.distance / desiredHeight)), p);
        }
        // Reaches 0.3 further than the thruster rays, and the engine pushes only while this ray
        // finds road, so a ship high in the air gets no drive.
        if (w.Raycast(t.Position(), -up, desiredHeight + 0.3f, hit, roadMask, QueryTriggers::Collide, body)) {
            ++centreHits;
            if (push != 0) body->AddForce(t.Forward() * push);
        }
        const Vec3 fwd = t.Forward(), right = t.Right();
        const Vec3 dirs[4] = {fwd, Vector::Normalized(fwd + right * 0.5f), Vector::Normalized(fwd - right * 0.5f), right};
        for (const Vec3& d : dirs)
            if (w.SphereCast(t.Position(), 0.5f, d, 10.0f, hit, sensorMask, QueryTriggers::Collide, body)) ++sensorHits;
    }
};

inline HoverShip* MakeShip(Rig& rig, const std::string& name, const Vec3& position, float yawDegrees) {
    Engine& e = rig.engine;
    GameObject* root = e.CreateObject(name);
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(nova::Rotation::Euler(0, yawDegrees, 0));
    GameObject* colliders = e.CreateObject("Colliders", &root->GetTransform());
    GameObject* check = e.CreateObject("CheckCollider", &colliders->GetTransform());
    check->SetLayer(kCheckColliderLayer);
    check->AddComponent<BoxCollider>()->size = Vec3(2.0f, 0.3f, 3.0f);
    GameObject* hull = e.CreateObject("Hull", &colliders->GetTransform());
    hull->SetLayer(kChildCollidersLayer);
    hull->GetTransform().SetLocalPosition(Vec3(0, 0.1f, -0.3f));
    hull->AddComponent<BoxCollider>()->size = Vec3(1.4f, 0.3f, 2.0f);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 50;
    rb->drag = 3;
    rb->angularDrag = 5;
    rb->maxAngularVelocity = 2;
    rb->SetCenterOfMass(Vec3(0, -0.1f, 0));
    auto* ship = root->AddComponent<HoverShip>();
    ship->body = rb;
    // The corners lie inside the check box's footprint (0.8 < 1, 1.2 < 1.5), so the thruster rays
    // start within the ship's own collider; roadMask leaves out that layer.
    const Vec3 corners[4] = {{-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-0.8f, 0, -1.2f}, {0.8f, 0, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* th = e.CreateObject("Thruster" + std::to_string(i), &root->GetTransform());
        th->GetTransform().SetLocalPosition(corners[i]);
        ship->thrusters.push_back(&th->GetTransform());
    }
    return ship;
}

// The arrays are taken by value and moved on, so a caller that passes named vectors keeps its own
// copies.
inline MeshCollider* AddMesh(Rig& rig, const std::string& name, int layer, std::vector<Vec3> vertices,
                             std::vector<int> triangles) {
    GameObject* o = rig.engine.CreateObject(name);
    o->SetLayer(layer);
    auto* mesh = o->AddComponent<MeshCollider>();
    mesh->SetMesh(std::move(vertices), std::move(triangles));
    return mesh;
}

}  // namespace nova::test
