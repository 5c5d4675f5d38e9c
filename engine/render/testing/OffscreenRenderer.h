#pragma once
// Renders a RenderWorld without a display (SDL's offscreen driver, Mesa on the
// CPU) and reads the pixels back. One window and context serve the whole
// process, so tests share them.
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ForwardRenderer.h"

#include <memory>
#include <string>

namespace nova {

class Window;
class GlContext;

class OffscreenRenderer {
public:
    // Null (logged) when no GL context can be made here.
    static OffscreenRenderer* Get();
    static std::string UnavailableReason();

    ForwardRenderer& GetRenderer() { return renderer_; }
    // Draws `world` at width x height (cameras without a target draw into an
    // internal target of that size) and returns the image, top row first.
    PixelImage Render(RenderWorld& world, int width, int height);
    // Offscreen framebuffer of the last Render (for SpriteBatch tests).
    RenderTarget* Target() { return target_.get(); }
    PixelImage ReadTarget();
    // The offscreen window the context draws on (its default framebuffer).
    Window& Surface() { return *window_; }

    ~OffscreenRenderer();

private:
    OffscreenRenderer() = default;
    bool Start();
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlContext> context_;
    ForwardRenderer renderer_;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace nova
