/*
 * Keeps lists of enabled cameras, lights, renderers, particle systems and detail groups, and turns
 * them into a frame once per render stage. Components join and leave through Add and Remove;
 * Render then either refills world_ through Gather and passes it to the renderer, or takes the
 * headless path, which only advances state. Both paths share ApplyLevelsOfDetail and one game
 * time. The shared default materials, screen capture and the component names for scene files are
 * here too.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Bloom.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <chrono>
#include <ctime>
#include <cmath>

namespace nova {

RenderSystem::RenderSystem(bool gl, bool halfFloatTargets) : gl_(gl), sky_(std::make_unique<Skybox>()) {
    // A renderer that fails to start turns gl_ off for good, so Render takes the headless path and
    // Backend() returns null.
    if (gl_ && !renderer_.Initialize(halfFloatTargets)) gl_ = false;
    world_.Settings().skybox = sky_.get();
}

RenderSystem::~RenderSystem() = default;

// When the engine already has a render system, gl and halfFloatTargets are ignored.
RenderSystem& RenderSystem::Install(Engine& engine, bool gl, bool halfFloatTargets) {
    if (RenderSystem* s = engine.GetSystem<RenderSystem>()) return *s;
    return engine.AddSystem<RenderSystem>(gl, halfFloatTargets);
}

RenderSystem* RenderSystem::Find() {
    Engine* e = Engine::TryGet();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

// A rejected size leaves the previous one in place, 1280x720 at first.
void RenderSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::warning("RenderSystem: screen size {}x{} ignored", width, height);
        return;
    }
    width_ = width;
    height_ = height;
}

// Made on the first call and then the same object for every caller, so a change to it shows on
// everything that uses it.
std::shared_ptr<Material> RenderSystem::DefaultMaterial() {
    static auto m = Material::Create(BuiltinShaders::Standard(), "Default");
    return m;
}

std::shared_ptr<Material> RenderSystem::DefaultParticleMaterial() {
    static auto m = [] {
        auto mat = Material::Create(BuiltinShaders::Particle(), "Default-Particle");
        mat->SetMainTexture(ProceduralTextures::SoftDot());
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> RenderSystem::DefaultLineMaterial() {
    static auto m = Material::Create(BuiltinShaders::Ribbon(), "Default-Line");
    return m;
}

std::shared_ptr<Material> RenderSystem::DefaultSpriteMaterial() {
    static auto m = Material::Create(BuiltinShaders::Sprite(), "Default-Sprite");
    return m;
}

void RenderSystem::Add(Renderer* r) {
    renderers_.Add(r);
    if (ComponentCast<TrailRenderer>(r)) trails_.Add(r);
}

// Needs no cast: a list ignores a renderer it does not contain.
void RenderSystem::Remove(Renderer* r) {
    renderers_.Remove(r);
    trails_.Remove(r);
}

// Gives each group its size as a share of the view height. With size 2 at distance 10 and a 60
// degree view, that is 2 / (2 * 10 * 0.577), about 0.17; an orthographic half height of 5 gives 2
// / 10 = 0.2 at any distance. Without a main camera no group is updated.
void RenderSystem::ApplyLevelsOfDetail() {
    // Seen from the main camera.
    if (Camera* main = Camera::Main()) {
        const Vec3 eye = main->GetTransform().Position();
        const float tanHalf = std::tan(glm::radians(std::clamp(main->fieldOfView, 1.0f, 179.0f)) * 0.5f);
        for (LODGroup* g : lodGroups_) {
            if (!g->IsActiveAndEnabled()) continue;
            const Transform& t = g->GetTransform();
            Vec3 s = t.LossyScale();
            // The largest axis counts, and its absolute value, so a mirrored object with negative
            // scale keeps a positive size.
            float size = g->size * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            // The floor avoids a division by zero when the camera sits exactly on the object.
            float dist = std::max(glm::length(t.Position() - eye), 1e-3f);
            g->Apply(main->orthographic ? size / (2 * main->orthographicSize) : size / (2 * dist * tanHalf));
        }
    }
}

void RenderSystem::AdvanceHeadless() {
    // Nothing is drawn: skip building cameras, lights, draw items and particle
    // instances, and only advance the state that game code reads back.
    world_.Clear();
    const float dt = Time::DeltaTime();
    const auto gameTime = static_cast<float>(Time::GameTime());
    world_.Settings().time = gameTime;
    ApplyLevelsOfDetail();
    // A system removed during this walk leaves a null entry, since holes are closed only by the
    // next Items() call; hence the null test.
    for (ParticleSystem* p : particles_.Items())
        if (p && p->IsActiveAndEnabled()) p->Simulate(dt, false);
    // Trails keep their points for drawing only: a run nobody watches needs none.
    if (Unwatched()) return;
    // The cast holds because Add puts nothing but TrailRenderers into this list.
    for (Renderer* r : trails_.Items())
        if (r && r->IsActiveAndEnabled() && r->LodVisible()) static_cast<TrailRenderer*>(r)->AdvanceUndrawn(gameTime);
}

void RenderSystem::Gather() {
    world_.Clear();
    const float dt = Time::DeltaTime();
    const auto gameTime = static_cast<float>(Time::GameTime());
    world_.Settings().time = gameTime;
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled()) world_.AddCamera(c->BuildView());
    for (Light* l : lights_)
        if (l->IsActiveAndEnabled()) world_.AddLight(l->BuildLight());
    // Must come before the renderer walk below, which skips whatever the levels of detail have
    // hidden.
    ApplyLevelsOfDetail();
    for (ParticleSystem* p : particles_.Items()) {
        if (!p || !p->IsActiveAndEnabled()) continue;
        p->Simulate(dt);
        p->SubmitTo(world_);
    }
    for (Renderer* r : renderers_.Items()) {
        if (!r) continue;  // left during this walk
        // Reset even for renderers that are not submitted; otherwise a disabled or hidden one
        // would keep last frame's visible flag.
        r->ResetVisibility();
        if (r->IsActiveAndEnabled() && r->LodVisible()) r->Submit(*this, world_, gameTime);
    }
}

namespace {
// CPU time used by the calling thread alone, in milliseconds: 2 s and 500000 ns give 2000.5.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
}  // namespace

void RenderSystem::Render() {
    if (!gl_) {
        // Headless: no timings (the thread clock is a system call, dearer than
        // the work it would time).
        AdvanceHeadless();
        return;
    }
    auto start = std::chrono::steady_clock::now();
    double cpu0 = ThreadCpuMs();
    Gather();
    double cpu1 = ThreadCpuMs();
    renderer_.Render(world_, width_, height_);
    // The gather time is also contained in lastCpuMs_, which runs from the same starting point to
    // the end of drawing. In headless runs all three timings stay 0.
    gatherCpuMs_ = cpu1 - cpu0;
    lastCpuMs_ = ThreadCpuMs() - cpu0;
    lastMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

PixelImage RenderSystem::CaptureScreen() {
    if (!gl_) {
        Log::warning("RenderSystem: no graphics, nothing to capture");
        return {};
    }
    // Waits until the GL commands issued so far have finished before the pixels are read.
    glFinish();
    return Screenshot::Read(0, 0, 0, width_, height_);
}

// False when there is no image, as in a headless run, or when writing fails.
bool RenderSystem::SaveScreenshot(const std::string& path) {
    PixelImage img = CaptureScreen();
    return !img.Empty() && img.WritePng(path);
}

// The strings are the names the components are registered under, so changing one affects scene
// files that use it.
void RegisterRenderComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<Camera>("Camera");
    r.Add<Light>("Light");
    r.Add<MeshFilter>("MeshFilter");
    r.Add<MeshRenderer>("MeshRenderer");
    r.Add<ParticleSystem>("ParticleSystem");
    r.Add<TrailRenderer>("TrailRenderer");
    r.Add<LineRenderer>("LineRenderer");
    r.Add<SpriteRenderer>("SpriteRenderer");
    r.Add<Bloom>("Bloom");
    r.Add<BlurEffect>("BlurEffect");
    r.Add<LODGroup>("LODGroup");
}

}  // namespace nova
