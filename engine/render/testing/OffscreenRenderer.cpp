/*
 * Keeps one hidden window, GL context and renderer for the process, draws worlds into a texture
 * and reads it back as an image. Get starts it on first use; Render then lends its target to
 * cameras that have none.
 */
#include "engine/render/testing/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"
#include "engine/render/GpuState.h"
#include "engine/render/Screenshot.h"

#include <cstdlib>

namespace nova {

namespace {
std::string& Reason() {
    static std::string r;
    return r;
}
}  // namespace

OffscreenRenderer* OffscreenRenderer::Get() {
    static std::unique_ptr<OffscreenRenderer> instance;
    // Remembers a failed start too, so later calls return null without trying again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
        if (r->Start()) instance = std::move(r);
    }
    return instance.get();
}

std::string OffscreenRenderer::UnavailableReason() { return Reason(); }

bool OffscreenRenderer::Start() {
    // Set before the window opens, because SDL reads it when its video system starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = std::make_unique<Window>();
    WindowSettings ws;
    // The window just carries the context; pictures are drawn into target_ at their own size.
    ws.width = 64;
    ws.height = 64;
    ws.backend = DisplayBackend::Offscreen;
    if (!window_->Open(ws)) {
        Reason() = "no offscreen window";
        return false;
    }
    context_ = std::make_unique<GlContext>();
    if (!context_->Create(*window_, false)) {
        Reason() = "no OpenGL ES 3 context";
        return false;
    }
    return renderer_.Initialize(context_->Capabilities().halfFloatRenderTarget);
}

OffscreenRenderer::~OffscreenRenderer() {
    // GL objects go while the context still exists, then the context, then the window. The null
    // checks cover a start that stopped halfway.
    target_.reset();
    renderer_.Shutdown();
    if (context_) context_->Destroy();
    if (window_) window_->Close();
}

PixelImage OffscreenRenderer::Render(RenderWorld& world, int width, int height) {
    if (!target_ || target_->Width() != width || target_->Height() != height)
        target_ = std::make_unique<RenderTarget>(width, height, TextureFormat::RGBA8, true);
    for (RenderCamera& c : world.Cameras())
        if (!c.target) c.target = target_.get();
    renderer_.Render(world, width, height);
    // Takes the borrowed target back, so the caller's world keeps no pointer to a target that a
    // later size change replaces.
    for (RenderCamera& c : world.Cameras())
        if (c.target == target_.get()) c.target = nullptr;
    return ReadTarget();
}

PixelImage OffscreenRenderer::ReadTarget() {
    if (!target_) return {};
    glFinish();
    return Screenshot::Read(target_->Framebuffer(), 0, 0, target_->Width(), target_->Height());
}

}  // namespace nova
