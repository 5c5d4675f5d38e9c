/*
 * Animates a small demo scene and writes it into a render world without scene objects. The
 * constructor makes the meshes, materials, emitters, trails and arch once. Update then advances
 * time and the ship, and derives emitters, trails, arch and camera from the new ship position.
 * Fill turns that state into a camera, lights and draw items; it works the ship matrix out again
 * from time_ and shipZ_, so filling twice between updates does not move anything. The world is
 * given a raw pointer to the skybox, so the sample must outlive its use.
 */
#include "engine/render/sample/RenderSample.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace nova {

namespace {
constexpr float kRoadLength = 600.0f;
constexpr float kRoadWidth = 12.0f;
constexpr float kPylonSpacing = 8.0f;

// The product applies right to left: scale first, then rotation, then translation, so `p` is
// neither scaled nor turned.
glm::mat4 Trs(const glm::vec3& p, const glm::quat& q = glm::quat(1, 0, 0, 0), const glm::vec3& s = glm::vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
}
}  // namespace

RenderSample::RenderSample(RenderSampleOptions options) : options_(options) {
    shipMesh_ = Primitives::Ship();
    // The last value is 600 / 12 = 50, the road's length measured in its own widths, which keeps
    // the texture from stretching along the road.
    roadMesh_ = Primitives::Plane(kRoadWidth, kRoadLength, 1, 60, {1.0f, kRoadLength / kRoadWidth});
    pylonMesh_ = Primitives::Box({0.4f, 2.4f, 0.4f});
    capMesh_ = Primitives::Sphere(0.32f, 12, 8);

    shipMat_ = Material::Create(BuiltinShaders::Standard(), "Ship");
    shipMat_->SetMainTexture(ProceduralTextures::HullPanels());
    shipMat_->SetFloat("_Glossiness", 0.45f);
    roadMat_ = Material::Create(BuiltinShaders::Standard(), "Road");
    roadMat_->SetMainTexture(ProceduralTextures::Road());
    roadMat_->SetFloat("_Glossiness", 0.4f);
    pylonMat_ = Material::Create(BuiltinShaders::Standard(), "Pylon");
    pylonMat_->SetColor("_Color", {0.35f, 0.37f, 0.45f, 1});
    capMat_ = Material::Create(BuiltinShaders::Unlit(), "PylonLight");
    capMat_->SetColor("_Color", {0.2f, 0.6f, 1.0f, 1});
    // Green and blue go above 1, the bloom threshold set further down, so the caps can glow.
    capMat_->SetColor("_EmissionColor", {0.6f, 1.2f, 2.0f, 1});

    auto dot = ProceduralTextures::SoftDot();
    plumeMat_ = Material::Create(BuiltinShaders::Particle(), "Plume");
    plumeMat_->SetMainTexture(dot);
    flameMat_ = Material::Create(BuiltinShaders::Particle(), "Flame");
    flameMat_->SetMainTexture(dot);
    trailMat_ = Material::Create(BuiltinShaders::Ribbon(), "Trail");
    trailMat_->SetBlend(BlendMode::Additive);
    lineMat_ = Material::Create(BuiltinShaders::Ribbon(), "Arch");
    lineMat_->SetBlend(BlendMode::Additive);
    lineMat_->SetMainTexture(ProceduralTextures::Gradient(64, 4, {1, 1, 1, 0.2f}, {1, 1, 1, 1}));

    SkyboxSettings sky;
    sky.faceSize = options_.skyFaceSize;
    sky_ = std::make_unique<Skybox>(sky);

    // Engine plume: a narrow cone out of the back of the ship, in world space so it streams behind.
    ParticleSettings plume;
    plume.duration = 1.0f;
    plume.looping = true;
    plume.startLifetime = {0.35f, 0.6f};
    plume.startSpeed = {6.0f, 9.0f};
    plume.startSize = {0.2f, 0.32f};
    plume.startColor = {1.0f, 0.55f, 0.2f, 0.35f};
    plume.startColorAlt = {0.5f, 0.7f, 1.0f, 0.35f};
    plume.rateOverTime = 220.0f;
    plume.shape = EmitterShape::Cone;
    plume.radius = 0.15f;
    plume.coneAngle = 8.0f;
    // World space leaves particles where they were born; in local space the plume would be dragged
    // along with the ship.
    plume.simulationSpace = SimulationSpace::World;
    plume.sizeOverLifetimeEnabled = true;
    plume.sizeOverLifetime = FloatCurve::Linear(1.0f, 0.1f);
    plume.colorOverLifetimeEnabled = true;
    plume.colorOverLifetime = ColorGradient::Linear({1, 1, 1, 1}, {1, 0.3f, 0.1f, 0});
    // Leaves headroom: 220 particles a second living at most 0.6 s is about 132 at once.
    plume.maxParticles = 400;
    for (int side = -1; side <= 1; side += 2) {
        // The sides -1 and 1 give seeds 11 and 13, so the two plumes do not run in lockstep.
        plume.seed = 11u + static_cast<std::uint32_t>(side + 1);
        // The half turn about Y points the emitter's +Z at the ship's back, since the ship flies
        // towards +Z. The matrix is relative to the ship, as the final `true` tells Update.
        Emitter e{ParticleEmitter(plume), Trs({0.55f * side, -0.1f, -1.6f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))), true};
        e.emitter.Play();
        emitters_.push_back(std::move(e));
    }
    ParticleSettings flame;
    flame.startLifetime = {0.5f, 0.9f};
    flame.startSpeed = {1.0f, 2.0f};
    flame.startSize = {0.3f, 0.5f};
    flame.startColor = {0.3f, 0.7f, 1.0f, 1.0f};
    flame.rateOverTime = 40.0f;
    flame.shape = EmitterShape::Sphere;
    flame.radius = 0.2f;
    // Negative gravity makes the flames rise instead of fall.
    flame.gravityModifier = -0.15f;
    flame.colorOverLifetimeEnabled = true;
    flame.colorOverLifetime = ColorGradient::Linear({1, 1, 1, 1}, {0.2f, 0.4f, 1, 0});
    flame.maxParticles = 64;
    for (int i = 0; i < options_.extraParticleSystems; ++i) {
        flame.seed = 100u + static_cast<std::uint32_t>(i);
        float side = (i % 2) ? 1.0f : -1.0f;
        // Pairs share a z because i / 2 is an integer division: i = 0 and 1 sit left and right at
        // z = 12, i = 2 and 3 at z = 20. These matrices are in world space, hence `false` below.
        Emitter e{ParticleEmitter(flame), Trs({side * (kRoadWidth * 0.5f + 0.6f), 2.9f, 12.0f + (i / 2) * kPylonSpacing}),
                  false};
        e.emitter.Play();
        emitters_.push_back(std::move(e));
    }

    TrailSettings trail;
    trail.time = 0.8f;
    trail.startWidth = 0.18f;
    trail.endWidth = 0.0f;
    trail.color = ColorGradient::Linear({0.4f, 0.9f, 1.0f, 0.9f}, {0.1f, 0.3f, 1.0f, 0.0f});
    trail.minVertexDistance = 0.3f;
    trailLeft_ = TrailGeometry(trail);
    trailRight_ = TrailGeometry(trail);

    // A gate over the road: a half circle of light.
    LineSettings& line = arch_.Settings();
    // The points stay relative to the gate, so Update can move it by passing another matrix to
    // Build.
    line.useWorldSpace = false;
    line.startWidth = line.endWidth = 0.35f;
    line.color = ColorGradient::Linear({1.0f, 0.4f, 0.9f, 1}, {0.4f, 0.8f, 1.0f, 1});
    line.textureMode = LineTextureMode::Tile;
    line.textureScale = 0.5f;
    const int n = 24;
    // Both ends are included, giving 25 points: i = 0 is (6.5, 0), i = 12 is the top at (0, 6) and
    // i = 24 is (-6.5, 0).
    for (int i = 0; i <= n; ++i) {
        float a = glm::pi<float>() * float(i) / n;
        line.positions.push_back({std::cos(a) * (kRoadWidth * 0.5f + 0.5f), std::sin(a) * 6.0f, 0.0f});
    }

    post_.bloom.enabled = options_.bloom;
    post_.bloom.threshold = 1.0f;
    post_.bloom.intensity = 3.0f;
    camera_.fieldOfView = 60.0f;
    camera_.nearClip = 0.3f;
    camera_.farClip = 500.0f;
    camera_.clear = ClearMode::Skybox;
    // A zero step places the camera, arch and first trail points, so Fill has valid state before
    // the first real update. It must stay last, as it uses the emitters and arch points set up
    // above.
    Update(0.0f);
}

// Road and ship make 2, each pylon pair adds two posts and two caps, and 1 is added on top: 24
// pairs give 99. Particles and wingtip trails are not counted.
int RenderSample::ObjectCount() const { return 2 + options_.pylonPairs * 4 + 1; }

glm::mat4 RenderSample::ShipMatrix() const {
    float sway = std::sin(time_ * 1.3f) * 1.2f;
    // The cosine follows the sideways speed of the sway, so the bank is strongest (12 degrees)
    // while crossing the middle and zero at the outermost points.
    float bank = -std::cos(time_ * 1.3f) * 12.0f;
    float hover = 1.1f + std::sin(time_ * 3.1f) * 0.08f;
    return Trs({sway, hover, shipZ_}, glm::angleAxis(glm::radians(bank), glm::vec3(0, 0, 1)));
}

void RenderSample::Update(float dt) {
    time_ += dt;
    shipZ_ += options_.shipSpeed * dt;
    // Past 240 the ship jumps back by 360, so 241 becomes -119. time_ is not wrapped, which keeps
    // sway and hover continuous over the jump.
    if (shipZ_ > kRoadLength * 0.4f) shipZ_ -= kRoadLength * 0.6f;
    glm::mat4 ship = ShipMatrix();
    for (Emitter& e : emitters_) e.emitter.Simulate(dt, e.followsShip ? ship * e.model : e.model);
    // The w of 1 makes the matrix move the wingtip point as well as turn it.
    trailLeft_.Update(time_, glm::vec3(ship * glm::vec4(-1.65f, -0.1f, -0.6f, 1.0f)));
    trailRight_.Update(time_, glm::vec3(ship * glm::vec4(1.65f, -0.1f, -0.6f, 1.0f)));
    // Picks the next multiple of 40 beyond the ship: z = 39 gives 40, z = 40 gives 80. The gate
    // therefore leaps ahead when the ship reaches it.
    float archZ = std::floor(shipZ_ / 40.0f) * 40.0f + 40.0f;
    arch_.Build(Trs({0, 0, archZ}));
    glm::vec3 shipPos(ship[3]);
    // The eye takes half of the sway and the target 0.7 of it, so the ship still drifts within the
    // picture. They are 13.5 apart in z, so the vector normalized below cannot be zero.
    camera_.position = glm::vec3(shipPos.x * 0.5f, 3.0f, shipZ_ - 7.5f);
    glm::vec3 target(shipPos.x * 0.7f, 0.6f, shipZ_ + 6.0f);
    camera_.rotation = glm::quatLookAtLH(glm::normalize(target - camera_.position), glm::vec3(0, 1, 0));
}

void RenderSample::Fill(RenderWorld& world) {
    world.Clear();
    RenderSettings& rs = world.Settings();
    rs.skybox = sky_.get();
    rs.ambientColor = {0.2f, 0.22f, 0.32f};
    rs.ambientIntensity = 1.0f;
    rs.time = time_;

    // Taken anew on each fill, so the pointer refers to this object's settings even if the sample
    // has been moved.
    camera_.post = &post_;
    world.AddCamera(camera_);

    RenderLight sun;
    sun.type = LightType::Directional;
    sun.direction = glm::normalize(glm::vec3(0.4f, -1.0f, 0.5f));
    sun.color = {1.0f, 0.95f, 0.9f};
    sun.intensity = 0.9f;
    world.AddLight(sun);
    glm::mat4 ship = ShipMatrix();
    RenderLight spot;
    spot.type = LightType::Spot;
    spot.position = glm::vec3(ship * glm::vec4(0, 3.0f, -2.0f, 1));
    spot.direction = glm::normalize(glm::vec3(0, -1, 0.6f));
    spot.color = {0.5f, 0.8f, 1.0f};
    spot.intensity = 1.1f;
    spot.range = 14.0f;
    spot.spotAngle = 70.0f;
    world.AddLight(spot);

    world.AddMesh(*roadMesh_, *roadMat_, Trs({0, 0, kRoadLength * 0.5f - 60.0f}));
    world.AddMesh(*shipMesh_, *shipMat_, ship);
    // Snaps to the 8-unit grid so that a fixed number of pylons follows the ship without appearing
    // to slide: ship z from 0 up to just under 8 gives -16, and z = 8 gives -8.
    float firstZ = std::floor((shipZ_ - 16.0f) / kPylonSpacing) * kPylonSpacing;
    for (int i = 0; i < options_.pylonPairs; ++i) {
        float z = firstZ + i * kPylonSpacing;
        for (int side = -1; side <= 1; side += 2) {
            glm::vec3 base(side * (kRoadWidth * 0.5f + 0.6f), 1.2f, z);
            world.AddMesh(*pylonMesh_, *pylonMat_, Trs(base));
            world.AddMesh(*capMesh_, *capMat_, Trs(base + glm::vec3(0, 1.45f, 0)));
        }
    }
    for (const Emitter& e : emitters_) {
        const auto& inst = e.emitter.Instances();
        if (inst.empty()) continue;
        world.AddParticles(inst.data(), static_cast<std::uint32_t>(inst.size()), e.followsShip ? *plumeMat_ : *flameMat_,
                           e.emitter.BoundsCenter(), e.emitter.BoundsRadius());
    }
    for (const TrailGeometry* t : {&trailLeft_, &trailRight_})
        if (!t->Strip().empty())
            world.AddRibbon(t->Strip().data(), static_cast<std::uint32_t>(t->Strip().size()), *trailMat_,
                            t->BoundsCenter(), t->BoundsRadius());
    if (!arch_.Strip().empty())
        world.AddRibbon(arch_.Strip().data(), static_cast<std::uint32_t>(arch_.Strip().size()), *lineMat_,
                        arch_.BoundsCenter(), arch_.BoundsRadius());
}

}  // namespace nova
