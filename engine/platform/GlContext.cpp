/*
 * Makes an OpenGL ES context on a Window, checks its version and records what the driver can do.
 * Create works in a fixed order (make the context, make it current, query it, set vsync) because
 * the later steps act on the current context. The Window is only borrowed and Destroy calls it
 * again, so it must live at least until then.
 */
#include "engine/platform/GlContext.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace nova {

GlContext::~GlContext() { Destroy(); }

bool GlContext::Create(Window& window, bool vsync) {
    // A second Create replaces the old context, and a failed one leaves the object invalid.
    Destroy();
    if (!window.HasGraphics() || !window.Handle()) {
        Log::error("GlContext: the window has no graphics back-end");
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window.Handle());
    if (!ctx) {
        Log::error("GlContext: OpenGL ES 3.0 context refused: {}", SDL_GetError());
        return false;
    }
    context_ = ctx;
    window_ = &window;
    if (!MakeCurrent()) {
        Destroy();
        return false;
    }
    QueryCapabilities();
    // caps_ starts from zeros, so a version query that writes nothing leaves major at 0 and is
    // rejected here too.
    if (caps_.major < 3) {
        Log::error("GlContext: driver gave OpenGL ES {}.{}, 3.0 is needed", caps_.major, caps_.minor);
        Destroy();
        return false;
    }
    SetVsync(vsync);
    Log::info("GlContext: {} on {} (half-float targets {})", caps_.version, caps_.renderer,
              caps_.halfFloatRenderTarget ? "yes" : "no");
    return true;
}

void GlContext::Destroy() {
    if (context_) {
        // Must come before the delete: afterwards the window would hold a fence of a context that
        // is gone.
        if (window_) window_->ReleaseFrameFence();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    window_ = nullptr;
}

bool GlContext::MakeCurrent() {
    if (!context_ || !window_) return false;
    if (SDL_GL_MakeCurrent(window_->Handle(), static_cast<SDL_GLContext>(context_)) != 0) {
        Log::error("GlContext: could not make the context current: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool GlContext::SetVsync(bool on) {
    if (!context_) return false;
    int result = SDL_GL_SetSwapInterval(on ? 1 : 0);
    // True only when vsync was asked for and granted. Create ignores a refusal, so the game then
    // runs without it.
    vsync_ = on && result == 0;
    if (result != 0 && on) Log::info("GlContext: vsync not available: {}", SDL_GetError());
    return result == 0;
}

bool GlContext::HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

void GlContext::QueryCapabilities() {
    auto str = [](GLenum e) {
        const char* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "");
    };
    caps_ = GlCapabilities{};
    glGetIntegerv(GL_MAJOR_VERSION, &caps_.major);
    glGetIntegerv(GL_MINOR_VERSION, &caps_.minor);
    caps_.version = str(GL_VERSION);
    caps_.renderer = str(GL_RENDERER);
    caps_.vendor = str(GL_VENDOR);
    caps_.shadingLanguage = str(GL_SHADING_LANGUAGE_VERSION);
    // Version 3.2 has half-float targets in its core; 3.0 and 3.1 need one of the two extensions.
    bool es32 = caps_.major > 3 || (caps_.major == 3 && caps_.minor >= 2);
    caps_.halfFloatRenderTarget =
        es32 || HasExtension("GL_EXT_color_buffer_half_float") || HasExtension("GL_EXT_color_buffer_float");
    caps_.floatLinearFilter = true;  // half-float textures filter linearly in ES 3.0
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps_.maxTextureSize);
    glGetIntegerv(GL_MAX_SAMPLES, &caps_.maxSamples);
    // Empties the error queue, so that a query refused here is not blamed on a later call.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace nova
