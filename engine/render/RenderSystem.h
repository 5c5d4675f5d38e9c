#pragma once
// The renderer's place in the engine frame. At the render stage it advances
// particle systems and trails by the frame's game time, picks levels of detail,
// gathers every enabled camera, light and renderer into the render world and,
// when a GL context exists, draws all cameras in depth order into the screen.
// Without GL (headless runs) nothing is drawn, so the scene is not gathered:
// only what game code can observe still advances (particle systems, trails and
// levels of detail), so particle lifetimes and trails behave the same.
//
// The app presents the frame (Window::Swap) after Engine::Step; the UI system
// draws after this one (higher priority number) into the same back buffer.
#include "engine/core/EngineSystem.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RegisteredList.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Skybox.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class Engine;
class Camera;
class Light;
class Renderer;
class ParticleSystem;
class LODGroup;
class Material;

class RenderSystem : public EngineSystem {
public:
    // gl: a GLES 3 context is current (window or offscreen back-end).
    explicit RenderSystem(bool gl, bool halfFloatTargets = true);
    ~RenderSystem() override;

    // Adds the system to the engine once; later calls return the same one.
    static RenderSystem& Install(Engine& engine, bool gl, bool halfFloatTargets = true);
    static RenderSystem* Find();  // of the running engine, or null

    int Priority() const override { return 50; }
    void Render() override;

    bool HasGraphics() const { return gl_; }
    // A run that nobody watches (the headless game): what only shows on the
    // screen, such as spinning decoration or the minimap's markers, may rest.
    // Off unless the app says so, and never while there are graphics.
    void SetUnwatched(bool unwatched) { unwatched_ = unwatched; }
    bool Unwatched() const { return unwatched_ && !gl_; }
    // Whether the running engine is such a run.
    static bool RunIsUnwatched() {
        const RenderSystem* render = Find();
        return render && render->Unwatched();
    }
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    // Ambient light and sky of the scene.
    RenderSettings& Settings() { return world_.Settings(); }
    Skybox& Sky() { return *sky_; }

    ForwardRenderer* Backend() { return gl_ ? &renderer_ : nullptr; }
    RenderWorld& World() { return world_; }
    const RenderStats& LastStats() const { return renderer_.LastStats(); }
    // The last render stage: wall time (on a CPU rasteriser this includes waits
    // for rendering), this thread's CPU time (ours plus the driver's share on
    // this thread), and the CPU time of gathering the scene alone (ours).
    double LastFrameWallMs() const { return lastMs_; }
    double LastFrameCpuMs() const { return lastCpuMs_; }
    double LastGatherCpuMs() const { return gatherCpuMs_; }

    // The screen as drawn this frame (call after Step, before the swap).
    PixelImage CaptureScreen();
    bool SaveScreenshot(const std::string& path);

    // Shared default materials.
    static std::shared_ptr<Material> DefaultMaterial();
    static std::shared_ptr<Material> DefaultParticleMaterial();
    static std::shared_ptr<Material> DefaultLineMaterial();
    static std::shared_ptr<Material> DefaultSpriteMaterial();

    // Registration (components call these in OnEnable / OnDisable).
    void Add(Camera* c) { AddTo(cameras_, c); }
    void Remove(Camera* c) { RemoveFrom(cameras_, c); }
    void Add(Light* l) { AddTo(lights_, l); }
    void Remove(Light* l) { RemoveFrom(lights_, l); }
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(ParticleSystem* p) { particles_.Add(p); }
    void Remove(ParticleSystem* p) { particles_.Remove(p); }
    void Add(LODGroup* g) { AddTo(lodGroups_, g); }
    void Remove(LODGroup* g) { RemoveFrom(lodGroups_, g); }
    const std::vector<Camera*>& Cameras() const { return cameras_; }

private:
    template <typename T>
    static void AddTo(std::vector<T*>& v, T* p) {
        for (T* q : v)
            if (q == p) return;
        v.push_back(p);
    }
    template <typename T>
    static void RemoveFrom(std::vector<T*>& v, T* p) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == p) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void Gather();
    void ApplyLevelsOfDetail();
    void AdvanceHeadless();

    bool gl_;
    bool unwatched_ = false;
    int width_ = 1280, height_ = 720;
    ForwardRenderer renderer_;
    RenderWorld world_;
    std::unique_ptr<Skybox> sky_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    RegisteredList<Renderer, &Renderer::renderSlot_> renderers_;
    // The trail renderers among them (their strip grows at submit).
    RegisteredList<Renderer, &Renderer::trailSlot_> trails_;
    RegisteredList<ParticleSystem, &ParticleSystem::renderSlot_> particles_;
    std::vector<LODGroup*> lodGroups_;
    double lastMs_ = 0, lastCpuMs_ = 0, gatherCpuMs_ = 0;
};

// Registers the render components for scene files.
void RegisterRenderComponents();

}  // namespace nova
