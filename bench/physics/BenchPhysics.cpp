// One fixed physics step of a race-sized scene: 16 ship-like bodies (two boxes
// each) hovering over a looped triangle-mesh track of 20,000 triangles (road
// and walls), each casting four thruster rays, one centre ray and four sensor
// sphere casts per step. The target is under 10 us per body per step.
#include "tests/engine/physics/PhysicsRig.h"

#include <benchmark/benchmark.h>

namespace nova::test {
namespace {

struct RaceScene {
    Rig rig;
    std::vector<HoverShip*> ships;
    int triangles = 0;

    RaceScene() {
        // 1250 segments x 6 strips x 2 = 15,000 road triangles, 2 x 1250 x 2 = 5,000 wall triangles.
        TrackMesh track = MakeRingTrack(1250, 6, 300, 14, 2);
        triangles = static_cast<int>((track.roadTriangles.size() + track.wallTriangles.size()) / 3);
        AddMesh(rig, "Road", kRoadLayer, track.roadVertices, track.roadTriangles);
        AddMesh(rig, "Walls", kSideWallsLayer, track.wallVertices, track.wallTriangles);
        for (int i = 0; i < 16; ++i) {
            // Two abreast, 8 m apart along the track, noses along the ring.
            float a = 0.02f * static_cast<float>(i / 2);
            float offset = i % 2 == 0 ? -3.0f : 3.0f;
            Vec3 p = RingPoint(300 + offset, a, 0.6f);
            float yaw = -a * Mathf::Rad2Deg;  // forward (+z) turned onto the tangent
            ships.push_back(MakeShip(rig, "Ship" + std::to_string(i), p, yaw));
        }
        rig.Step(100);  // settle onto the hover height
    }
};

void BM_PhysicsStep16Ships(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state) scene.rig.Step();
    state.counters["triangles"] = scene.triangles;
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep16Ships)->Unit(benchmark::kMicrosecond);

// Turns its ship onto the track's tangent each step (direct yaw, as the game's
// scraping mode does), so the field races round the loop.
class FollowRing : public Component {
public:
    void FixedUpdate() override {
        Transform& t = GetTransform();
        Vec3 p = t.Position();
        float angle = std::atan2(p.z, p.x);
        Vec3 tangent(-std::sin(angle), 0, std::cos(angle));
        Quat yaw = nova::Rotation::LookRotation(tangent);
        Vec3 e = nova::Rotation::ToEuler(t.Rotation());
        t.SetRotation(nova::Rotation::Euler(e.x, nova::Rotation::ToEuler(yaw).y, e.z));
    }
};

// The field racing round the loop: engine force along the nose, steered.
void BM_PhysicsStep16ShipsRacing(benchmark::State& state) {
    RaceScene scene;
    for (HoverShip* s : scene.ships) {
        s->push = 400;
        s->GetGameObject().AddComponent<FollowRing>();
    }
    for (auto _ : state) scene.rig.Step();
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep16ShipsRacing)->Unit(benchmark::kMicrosecond);

// Worst case: driving straight on without steering, every ship ends up
// scraping a wall (contacts against the wall mesh every step).
void BM_PhysicsStep16ShipsScraping(benchmark::State& state) {
    RaceScene scene;
    for (HoverShip* s : scene.ships) s->push = 400;
    for (auto _ : state) scene.rig.Step();
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep16ShipsScraping)->Unit(benchmark::kMicrosecond);

// Only the queries (5 rays and 4 sphere casts per ship), no simulation.
void BM_ShipQueriesOnly(benchmark::State& state) {
    RaceScene scene;
    for (auto _ : state)
        for (HoverShip* s : scene.ships) s->FixedUpdate();
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations()) * 16,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShipQueriesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nova::test

BENCHMARK_MAIN();
