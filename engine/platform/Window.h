#pragma once
// The game's window. Three back-ends are chosen at start:
//   Window    - a real desktop window (falls back to Offscreen when no display answers);
//   Offscreen - SDL's offscreen video driver: real GL pixels, nothing shown;
//   None      - no video and no GL at all, for headless logic runs.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace nova {

enum class DisplayBackend { Window, Offscreen, None };

const char* DisplayBackendName(DisplayBackend backend);

struct WindowSettings {
    std::string title = "Nova Circuit";
    int width = 1280;   // logical size in screen points
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    DisplayBackend backend = DisplayBackend::Window;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window (and initialises SDL video). Returns false with a logged
    // message when nothing could be opened. With backend None it only records
    // the size and succeeds.
    bool Open(const WindowSettings& settings);
    void Close();
    bool IsOpen() const { return open_; }

    DisplayBackend Backend() const { return backend_; }
    bool HasGraphics() const { return open_ && backend_ != DisplayBackend::None; }
    SDL_Window* Handle() const { return window_; }

    // Size in screen points and in drawable pixels (they differ on high-DPI screens).
    int Width() const { return width_; }
    int Height() const { return height_; }
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    float PixelScale() const { return width_ > 0 ? float(pixelWidth_) / float(width_) : 1.0f; }

    bool IsFullscreen() const { return fullscreen_; }
    // Desktop-sized borderless fullscreen; returns false when the system refused.
    bool SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool HasFocus() const { return focused_; }
    void SetTitle(const std::string& title);

    // Keeps size, focus and the close request up to date. Returns true when the
    // event belonged to this window (others still may want to see it).
    bool HandleEvent(const SDL_Event& event);
    bool CloseRequested() const { return closeRequested_; }
    void ClearCloseRequest() { closeRequested_ = false; }
    // Set by a resize; the renderer reads and clears it.
    bool ConsumeResized();

    // Presents the back buffer (no-op without graphics). Offscreen, where a
    // present hands nothing on by itself, it submits the frame and waits only
    // for the one before it, so at most one frame is in flight.
    void Swap();
    // Waits for the frame in flight and forgets its fence; the GL context calls
    // it before it goes (the fence lives in the context).
    void ReleaseFrameFence();

private:
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    DisplayBackend backend_ = DisplayBackend::None;
    bool open_ = false;
    bool ownsVideo_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool closeRequested_ = false;
    bool resized_ = false;
    void* frameInFlight_ = nullptr;  // GLsync of the last offscreen frame submitted
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace nova
