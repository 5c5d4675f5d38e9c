/*
 * Builds a demo scene in the engine from game objects and components. The ship is the root of the
 * moving part: its lamp, burner flames and wingtips are children with local offsets, so
 * SampleShipDriver needs to move just the ship and the camera. Road, arch and pylons are placed
 * once and stay put. Meshes and materials used by several objects are made once and shared, so a
 * change to one shows on its other users too.
 */
#include "engine/render/sample/RenderSampleScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Bloom.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/sample/SampleShipDriver.h"

#include <cmath>

namespace nova {

void RegisterRenderSampleComponents() { ComponentRegistry::Global().Add<SampleShipDriver>("SampleShipDriver"); }

void BuildRenderSample(Engine& engine, int pylonPairs, int flameSystems) {
    // RenderSample.cpp uses the same three numbers, and SampleShipDriver has its own roadLength
    // default of 600, which is not set from here; change them together.
    const float roadWidth = 12.0f, roadLength = 600.0f, spacing = 8.0f;

    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->farClipPlane = 500.0f;
    Bloom* bloom = camObj->AddComponent<Bloom>();
    bloom->bloomThreshold = 1.0f;
    bloom->bloomIntensity = 3.0f;

    GameObject* sun = engine.CreateObject("Directional Light");
    // The light's direction is given as a rotation that looks along the vector, which need not
    // have unit length here.
    sun->GetTransform().SetRotation(Rotation::LookRotation({0.4f, -1.0f, 0.5f}));
    Light* sunLight = sun->AddComponent<Light>();
    sunLight->intensity = 0.9f;
    sunLight->color = {1.0f, 0.95f, 0.9f, 1};

    GameObject* road = engine.CreateObject("Road");
    road->SetTag("Road");
    // The centre is at z = 300 - 60 = 240, so a plane centred on its origin reaches from -60 to
    // 540 and some road lies behind the ship's start.
    road->GetTransform().SetPosition({0, 0, roadLength * 0.5f - 60.0f});
    road->AddComponent<MeshFilter>()->mesh = Primitives::Plane(roadWidth, roadLength, 1, 60, {1, roadLength / roadWidth});
    auto roadMat = Material::Create(BuiltinShaders::Standard(), "Road");
    roadMat->SetMainTexture(ProceduralTextures::Road());
    roadMat->SetFloat("_Glossiness", 0.4f);
    road->AddComponent<MeshRenderer>()->SetSharedMaterial(roadMat);

    GameObject* ship = engine.CreateObject("Ship");
    ship->AddComponent<MeshFilter>()->mesh = Primitives::Ship();
    auto hull = Material::Create(BuiltinShaders::Standard(), "Hull");
    hull->SetMainTexture(ProceduralTextures::HullPanels());
    hull->SetFloat("_Glossiness", 0.45f);
    ship->AddComponent<MeshRenderer>()->SetSharedMaterial(hull);
    SampleShipDriver* driver = ship->AddComponent<SampleShipDriver>();
    // The driver places the camera on each update, which is why no camera position is set above.
    driver->chaseCamera = camObj;

    GameObject* spotObj = engine.CreateObject("Ship Light", &ship->GetTransform());
    // Local to the ship, so the lamp stays 3 above and 2 behind it as the ship moves.
    spotObj->GetTransform().SetLocalPosition({0, 3.0f, -2.0f});
    spotObj->GetTransform().SetRotation(Rotation::LookRotation({0, -1, 0.6f}));
    Light* spot = spotObj->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->color = {0.5f, 0.8f, 1.0f, 1};
    spot->intensity = 1.1f;
    spot->range = 14.0f;
    spot->spotAngle = 70.0f;

    auto plumeMat = Material::Create(BuiltinShaders::Particle(), "Plume");
    plumeMat->SetMainTexture(ProceduralTextures::SoftDot());
    GameObject* burner = engine.CreateObject("EngineBurner", &ship->GetTransform());
    for (int side = -1; side <= 1; side += 2) {
        GameObject* flame = engine.CreateObject(side < 0 ? "FlameLeft" : "FlameRight", &burner->GetTransform());
        // side is -1 then 1, which mirrors the nozzle from x = -0.55 to x = 0.55.
        flame->GetTransform().SetLocalPosition({0.55f * side, -0.1f, -1.6f});
        // Half a turn about Y, so the flame's +Z points out of the back of the ship.
        flame->GetTransform().SetLocalEulerAngles({0, 180, 0});
        ParticleSystem* ps = flame->AddComponent<ParticleSystem>();
        // A reference, so the assignments below edit the component's own settings.
        ParticleSettings& s = ps->Main();
        s.duration = 1.0f;
        s.startLifetime = {0.35f, 0.6f};
        s.startSpeed = {6.0f, 9.0f};
        s.startSize = {0.2f, 0.32f};
        s.startColor = {1.0f, 0.55f, 0.2f, 0.35f};
        s.startColorAlt = {0.5f, 0.7f, 1.0f, 0.35f};
        s.rateOverTime = 220.0f;
        s.radius = 0.15f;
        s.coneAngle = 8.0f;
        // Emitted particles stay behind in the world while the ship, their emitter's parent, flies
        // on.
        s.simulationSpace = SimulationSpace::World;
        s.sizeOverLifetimeEnabled = true;
        s.sizeOverLifetime = FloatCurve::Linear(1.0f, 0.1f);
        s.colorOverLifetimeEnabled = true;
        s.colorOverLifetime = ColorGradient::Linear({1, 1, 1, 1}, {1, 0.3f, 0.1f, 0});
        // At 220 a second and at most 0.6 s of life, about 132 are alive at once, well under the
        // cap.
        s.maxParticles = 400;
        // Gives seeds 10 and 12, so left and right differ but repeat from run to run.
        s.seed = static_cast<std::uint32_t>(11 + side);
        ps->material = plumeMat;
    }

    auto trailMat = Material::Create(BuiltinShaders::Ribbon(), "Trail");
    trailMat->SetBlend(BlendMode::Additive);
    for (int side = -1; side <= 1; side += 2) {
        GameObject* tip = engine.CreateObject(side < 0 ? "WingTipLeft" : "WingTipRight", &ship->GetTransform());
        tip->GetTransform().SetLocalPosition({1.65f * side, -0.1f, -0.6f});
        TrailRenderer* tr = tip->AddComponent<TrailRenderer>();
        tr->SetTime(0.8f);
        tr->SetWidths(0.18f, 0.0f);
        // Goes through the setter because the trail renderer rebuilds its gradient from the stored
        // colours in OnEnable; a gradient written straight into the settings would be lost there.
        tr->SetColors({0.4f, 0.9f, 1.0f, 0.9f}, {0.1f, 0.3f, 1.0f, 0.0f});
        // TrailRenderer has no setter for this one, so it is reached through the geometry.
        tr->Geometry().Settings().minVertexDistance = 0.3f;
        tr->SetSharedMaterial(trailMat);
    }

    GameObject* arch = engine.CreateObject("Arch");
    arch->GetTransform().SetPosition({0, 0, 40});
    LineRenderer* line = arch->AddComponent<LineRenderer>();
    // The points below are offsets from the arch object, which stands at z = 40.
    line->SetUseWorldSpace(false);
    line->SetWidths(0.35f, 0.35f);
    line->SetColors({1.0f, 0.4f, 0.9f, 1}, {0.4f, 0.8f, 1.0f, 1});
    line->SetTextureMode(LineTextureMode::Tile);
    line->SetTextureScale(0.5f);
    const int n = 24;
    // The count is set before the points are filled in by index; n = 24 segments need 25 points.
    line->SetPositionCount(n + 1);
    for (int i = 0; i <= n; ++i) {
        float a = 3.14159265f * float(i) / n;
        // Runs from (6.5, 0) over the top at (0, 6) to (-6.5, 0), half a unit wider than the road
        // on both sides.
        line->SetPosition(i, {std::cos(a) * (roadWidth * 0.5f + 0.5f), std::sin(a) * 6.0f, 0.0f});
    }
    auto archMat = Material::Create(BuiltinShaders::Ribbon(), "Arch");
    archMat->SetBlend(BlendMode::Additive);
    archMat->SetMainTexture(ProceduralTextures::Gradient(64, 4, {1, 1, 1, 0.2f}, {1, 1, 1, 1}));
    line->SetSharedMaterial(archMat);

    auto pylonMesh = Primitives::Box({0.4f, 2.4f, 0.4f});
    auto capMesh = Primitives::Sphere(0.32f, 12, 8);
    auto pylonMat = Material::Create(BuiltinShaders::Standard(), "Pylon");
    pylonMat->SetColor("_Color", {0.35f, 0.37f, 0.45f, 1});
    auto capMat = Material::Create(BuiltinShaders::Unlit(), "PylonLight");
    capMat->SetColor("_Color", {0.2f, 0.6f, 1.0f, 1});
    capMat->SetColor("_EmissionColor", {0.6f, 1.2f, 2.0f, 1});
    auto flameMat = Material::Create(BuiltinShaders::Particle(), "PylonFlame");
    flameMat->SetMainTexture(ProceduralTextures::SoftDot());
    // Counts over both loops, so flames fill the pylons in order of creation: flameSystems = 3
    // lights both pylons of the first pair and the left one of the second.
    int flames = 0;
    for (int i = 0; i < pylonPairs; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            GameObject* pylon = engine.CreateObject("Pylon");
            // x is 6.6 to either side, just off the road. z starts at -16 and grows by 8, so the
            // last of 24 pairs stands at 168. The height 1.2 is half of the 2.4 post.
            pylon->GetTransform().SetPosition({side * (roadWidth * 0.5f + 0.6f), 1.2f, -16.0f + i * spacing});
            pylon->AddComponent<MeshFilter>()->mesh = pylonMesh;
            pylon->AddComponent<MeshRenderer>()->SetSharedMaterial(pylonMat);
            GameObject* cap = engine.CreateObject("Cap", &pylon->GetTransform());
            cap->GetTransform().SetLocalPosition({0, 1.45f, 0});
            cap->AddComponent<MeshFilter>()->mesh = capMesh;
            cap->AddComponent<MeshRenderer>()->SetSharedMaterial(capMat);
            if (flames < flameSystems) {
                ++flames;
                GameObject* f = engine.CreateObject("Flame", &cap->GetTransform());
                // Heights add up through the parents: 1.2 for the pylon, 1.45 for the cap and 0.25
                // here put the flame at 2.9.
                f->GetTransform().SetLocalPosition({0, 0.25f, 0});
                ParticleSystem* ps = f->AddComponent<ParticleSystem>();
                ParticleSettings& s = ps->Main();
                s.startLifetime = {0.5f, 0.9f};
                s.startSpeed = {1.0f, 2.0f};
                s.startSize = {0.3f, 0.5f};
                s.startColor = {0.3f, 0.7f, 1.0f, 1.0f};
                // Both start colours are made equal, so the flames keep a single blue.
                s.startColorAlt = s.startColor;
                s.rateOverTime = 40.0f;
                s.shape = EmitterShape::Sphere;
                s.radius = 0.2f;
                s.gravityModifier = -0.15f;
                s.colorOverLifetimeEnabled = true;
                s.colorOverLifetime = ColorGradient::Linear({1, 1, 1, 1}, {0.2f, 0.4f, 1, 0});
                s.maxParticles = 64;
                // flames was already raised, so the seeds start at 101 and differ for each flame.
                s.seed = 100u + static_cast<std::uint32_t>(flames);
                ps->material = flameMat;
            }
        }
    }
}

}  // namespace nova
