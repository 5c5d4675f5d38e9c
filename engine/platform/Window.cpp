/*
 * Opens the game's window through SDL, follows its size, focus and close events, and presents
 * frames. Open settles the back-end first, since that decides which SDL driver starts and whether
 * there is a window at all; a desktop window that fails is tried once more offscreen. HandleEvent
 * turns events into flags that stay until they are read or cleared. Swap paces offscreen frames
 * with a GL fence that lives in the context, so the context has to be destroyed before Close.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

namespace nova {

const char* DisplayBackendName(DisplayBackend backend) {
    switch (backend) {
        case DisplayBackend::Window: return "window";
        case DisplayBackend::Offscreen: return "offscreen";
        case DisplayBackend::None: return "none";
    }
    return "?";
}

namespace {

bool DisplayAvailable() {
#if defined(__ANDROID__)
    return true;
#else
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#endif
}

// Has to run before SDL_CreateWindow, because SDL picks the window's pixel format from these
// values. The reset drops values left from earlier.
void SetGlAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
    Close();
    // Each side is replaced on its own: 0x600 opens as 1280x600.
    int w = settings.width > 0 ? settings.width : 1280;
    int h = settings.height > 0 ? settings.height : 720;
    if (w != settings.width || h != settings.height)
        Log::warning("Window: size {}x{} is not usable, using {}x{}", settings.width, settings.height, w, h);
    backend_ = settings.backend;
    // No SDL call is made here. window_ stays null, which turns Swap, HandleEvent and
    // SetFullscreen into no-ops.
    if (backend_ == DisplayBackend::None) {
        width_ = pixelWidth_ = w;
        height_ = pixelHeight_ = h;
        open_ = true;
        return true;
    }
    if (backend_ == DisplayBackend::Window && !DisplayAvailable()) {
        Log::info("Window: no display found, drawing offscreen");
        backend_ = DisplayBackend::Offscreen;
    }
    // The second round is for a desktop window that failed: it runs with backend_ changed to
    // Offscreen. A start that was offscreen already leaves after one failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // SDL reads the hint when video starts, so it has to be set before the init.
        if (backend_ == DisplayBackend::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error("Window: video ({}) did not start: {}", DisplayBackendName(backend_), SDL_GetError());
        } else {
            ownsVideo_ = true;
            SetGlAttributes();
            Uint32 flags = SDL_WINDOW_OPENGL;
            if (backend_ == DisplayBackend::Window) {
                if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
                if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
                if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            }
            window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       flags);
            if (window_) break;
            Log::error("Window: could not create a {} window: {}", DisplayBackendName(backend_), SDL_GetError());
            // Video must stop here, or the next round would keep the driver that is already
            // running.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            ownsVideo_ = false;
        }
        if (backend_ != DisplayBackend::Window) break;
        Log::info("Window: falling back to offscreen drawing");
        backend_ = DisplayBackend::Offscreen;
    }
    if (!window_) return false;
    fullscreen_ = backend_ == DisplayBackend::Window && settings.fullscreen;
    open_ = true;
    RefreshSize();
    Log::info("Window: {} {}x{} ({}x{} pixels, driver {})", DisplayBackendName(backend_), width_, height_,
              pixelWidth_, pixelHeight_, SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    return true;
}

void Window::Close() {
    frameInFlight_ = nullptr;  // went with the GL context, which goes first
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Undoes the one SDL_InitSubSystem that Open made, after the window that depends on it is
    // gone.
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
    open_ = false;
    fullscreen_ = false;
    closeRequested_ = false;
}

bool Window::SetFullscreen(bool fullscreen) {
    if (!window_ || backend_ != DisplayBackend::Window) return false;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning("Window: fullscreen change refused: {}", SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    RefreshSize();
    // Set here as well as in HandleEvent, so the new size is noticed without waiting for SDL's
    // event.
    resized_ = true;
    return true;
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (!window_) return false;
    // A quit event carries no window ID, so it is handled before the ID check.
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (event.window.event) {
        // SDL can send both events for one resize; the flag merges them when both arrive before
        // ConsumeResized.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            resized_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        default: break;
    }
    return true;
}

bool Window::ConsumeResized() {
    bool r = resized_;
    resized_ = false;
    return r;
}

namespace {

// Waits for a fence; a driver that cannot wait gets a full finish instead.
void WaitAndDelete(GLsync fence) {
    constexpr GLuint64 kSecond = 1000000000ull;
    GLenum r = GL_TIMEOUT_EXPIRED;
    // Waits up to ten times one second. A failed wait ends the loop at once and goes on to
    // glFinish.
    for (int tries = 0; tries < 10 && r == GL_TIMEOUT_EXPIRED; ++tries)
        r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    if (r != GL_ALREADY_SIGNALED && r != GL_CONDITION_SATISFIED) glFinish();
    glDeleteSync(fence);
}

}  // namespace

// An offscreen surface's swap presents nothing and so hands nothing to the
// rasteriser: frames drawn straight onto it would pile up unrendered (gigabytes
// of queued work) until something read pixels back. So the frame just drawn is
// submitted behind a fence, and the present waits for the frame before it, as a
// swap chain with one frame in flight does: the rasteriser draws frame N while
// the game steps and submits frame N+1, and never more than that is queued.
void Window::Swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    if (backend_ != DisplayBackend::Offscreen) return;
    // The new fence is made before the old one is waited for. The first Swap finds no old fence
    // and keeps fence 1; the second makes fence 2, waits for 1 and keeps 2.
    GLsync submitted = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    ReleaseFrameFence();
    // frameInFlight_ is null by now, so no fence is overwritten. Without a new fence, a full
    // finish keeps frames from piling up.
    if (submitted) frameInFlight_ = submitted;
    else glFinish();
}

void Window::ReleaseFrameFence() {
    if (!frameInFlight_) return;
    WaitAndDelete(static_cast<GLsync>(frameInFlight_));
    frameInFlight_ = nullptr;
}

void Window::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    // Falls back to the logical size, so that PixelScale gives 1 instead of 0.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = width_;
        pixelHeight_ = height_;
    }
}

}  // namespace nova
