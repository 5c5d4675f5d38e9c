// How the ships look: each hull in a showroom light, and a ship racing on a
// real track seen through the race camera rig. The pictures are written to
// <build>/render-shots/ for people to look at; the checks catch a blank or
// unlit picture, a hull without its glow and a camera that lost the ship.
#include "tests/engine/render/RenderFixture.h"
#include "tests/flight/support/FlightRig.h"

#include "engine/render/Light.h"
#include "engine/render/testing/ShotCamera.h"
#include "flight/ships/ShipMeshes.h"
#include "scenery/track/TrackBuilder.h"
#include "scenery/track/TrackScenes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace nova;
using namespace nova::test;

namespace {

class ShipLook : public RenderFixture {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    void SetUp() override {
        RenderFixture::SetUp();
        if (!gl) return;
        flight = std::make_unique<FlightRig>();
        RegisterTrackComponents();
        system = &RenderSystem::Install(flight->engine, true);
        system->SetScreenSize(kWidth, kHeight);
        target = std::make_unique<RenderTarget>(kWidth, kHeight, TextureFormat::RGBA8, true);
    }
    void TearDown() override {
        if (flight) flight->engine.Clear();
    }
    PixelImage Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) flight->engine.Step(1.0 / 50.0);
        glFinish();
        return Screenshot::Read(target->Framebuffer(), 0, 0, kWidth, kHeight);
    }
    Camera* ShowroomCamera(const Vec3& eye, const Vec3& at) {
        GameObject* o = flight->engine.CreateObject("ShowroomCamera");
        o->SetTag("MainCamera");
        return AddShotCamera(*o, eye, at, target.get(), 40, 1.1f);
    }

    std::unique_ptr<FlightRig> flight;
    RenderSystem* system = nullptr;
    std::unique_ptr<RenderTarget> target;
};

}  // namespace

// Every hull, seen from the front quarter and from behind (the chase view):
// lit, with glowing parts, filling a fair part of the picture.
TEST_F(ShipLook, EachShipInTheShowroom) {
    if (!gl) return;
    GameObject* sun = flight->engine.CreateObject("Directional Light");
    sun->GetTransform().SetRotation(Rotation::LookRotation({0.5f, -1.0f, 0.4f}));
    Light* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;
    flight->Road("Floor", {0, -0.01f, 0}, {40, 1, 40});
    for (const std::string& name : ShipMeshes::Names()) {
        GameObject* ship = flight->Ship("EnemyShips/" + name, {0, 0.7f, 0}, 0);
        ASSERT_NE(ship, nullptr);
        ship->GetComponent<Rigidbody>()->isKinematic = true;
        struct View {
            const char* suffix;
            Vec3 eye;
        };
        for (const View& v : {View{"front", {-3.3f, 1.9f, 3.9f}}, View{"chase", {0.0f, 2.0f, -5.6f}}}) {
            Camera* cam = ShowroomCamera(v.eye, {0, 0.6f, 0});
            const PixelImage img = Frame(3);
            EXPECT_TRUE(img.WritePng(ShotPath("ship-" + name + "-" + v.suffix))) << name;
            const PixelRect whole = ImageStats::Whole(img);
            EXPECT_GT(ImageStats::DistinctColors(img, 4096), 200) << name << " " << v.suffix;
            // The hull covers a good part of the frame, and some of it glows.
            const float covered = ImageStats::Share(img, whole, [](const glm::vec4& c) { return c.r + c.g + c.b > 0.45f; });
            EXPECT_GT(covered, 0.04f) << name << " " << v.suffix;
            const float glowing = ImageStats::Share(img, whole, [](const glm::vec4& c) { return std::max({c.r, c.g, c.b}) > 0.97f; });
            EXPECT_GT(glowing, 0.0005f) << name << " " << v.suffix;
            flight->engine.Destroy(&cam->GetGameObject());
        }
        flight->engine.Destroy(ship);
        Frame(1);
    }
}

// A ship racing round a real track seen through the race camera: the ship sits
// in the lower middle of the picture, the road glows around it.
TEST_F(ShipLook, RacingOnATrackThroughTheRaceCamera) {
    if (!gl) return;
    TrackBuildOptions options;
    GameObject* track = TrackBuilder::BuildNamed(flight->engine, "NebulaRing", options);
    ASSERT_NE(track, nullptr);
    Transform* spawn = GameObject::Find("SpawnPoints/PlayerSpawn") ? &GameObject::Find("SpawnPoints/PlayerSpawn")->GetTransform() : nullptr;
    ASSERT_NE(spawn, nullptr);
    // On the road below the spawn point, at the ride height, as the director places ships.
    RaycastHit hit;
    ASSERT_TRUE(flight->world.Raycast(spawn->Position() + spawn->Up() * 2.0f, -spawn->Up(), 10.0f, hit,
                                      Layers::GetMask({"Road"}), QueryTriggers::Ignore));
    GameObject* ship = flight->engine.Instantiate(*Template::Load("EnemyShips/Raptor"), hit.point + hit.normal * 0.8f,
                                                  spawn->Rotation());
    ship->SetTag("Player");
    flight->Drive(ship, 0, 0, 1);
    GameObject* cameraRig = flight->engine.Instantiate(*Template::Load("RaceCamera"));
    Camera* cam = cameraRig->GetComponentInChildren<Camera>();
    ASSERT_NE(cam, nullptr);
    cam->targetTexture = target.get();
    const PixelImage start = Frame(60);
    EXPECT_TRUE(start.WritePng(ShotPath("race-start")));
    const PixelImage racing = Frame(150);
    EXPECT_TRUE(racing.WritePng(ShotPath("race-speed")));
    EXPECT_GT(ship->GetComponent<SpaceShipController>()->CurrentSpeed, 15.0f);
    EXPECT_GT(ImageStats::DistinctColors(racing, 4096), 300);
    // The lower middle holds the ship: far from the empty sky's flat colour.
    const float middle = ImageStats::MeanLuma(racing, ImageStats::Fraction(racing, 0.4f, 0.45f, 0.2f, 0.3f));
    EXPECT_GT(middle, 0.05f);
    EXPECT_GT(ImageStats::BrightShare(racing, ImageStats::Whole(racing), 0.8f), 0.001f);
}
