// Runs the UI sample in a window (or offscreen): click, drag and type; Escape
// in the name field cancels, closing the window quits.
//   ui_sample [--offscreen] [--language 0|1|2] [--frames N] [--screenshot out.png] [--write-scene path]
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/gl/UiGlBackend.h"
#include "engine/ui/sample/UiSample.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace nova;

// Returns 2 for an unknown argument, 1 when the scene can't be written or the window, GL context
// or back-end can't be set up, and 0 otherwise.
int main(int argc, char** argv) {
    bool offscreen = false;
    int language = 0, frames = -1;
    std::string screenshot, writeScene;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the following argument by advancing i. An option that comes last gets an empty
        // string, which atoi turns into 0, so a trailing --frames runs no frames.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--offscreen") offscreen = true;
        else if (a == "--language") language = std::atoi(next().c_str());
        else if (a == "--frames") frames = std::atoi(next().c_str());
        else if (a == "--screenshot") screenshot = next();
        else if (a == "--write-scene") writeScene = next();
        else {
            Log::error("ui_sample: unknown argument '{}'", a);
            return 2;
        }
    }
    // Writing the scene needs an engine but no window or GL, so this mode returns before either is
    // opened.
    if (!writeScene.empty()) {
        Engine engine;
        return UiSample::WriteScene(writeScene, language) ? 0 : 1;
    }
    // SDL reads this variable when its video driver starts, so it must be set before the window
    // opens. The 1 replaces a value already in the environment.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    WindowSettings ws;
    ws.title = "Nova Circuit UI sample";
    ws.backend = offscreen ? DisplayBackend::Offscreen : DisplayBackend::Window;
    GlContext gl;
    if (!window.Open(ws) || !gl.Create(window, true)) return 1;
    // Without a real window nobody can close the program, so a run with no frame count is limited
    // to 60 frames.
    if (frames < 0 && window.Backend() != DisplayBackend::Window) frames = 60;

    Engine engine;
    RegisterUiComponents();
    UiSystem& ui = UiSystem::Install(engine);
    ui.readInputSystem = false;  // this program feeds SDL events itself
    AnimatorSystem::Install(engine);
    auto backend = std::make_shared<UiGlBackend>();
    if (!backend->Initialize()) return 1;
    ui.SetBackend(backend);
    UiSample::Build(language);

    // A negative count loops until the window is asked to close.
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            window.HandleEvent(e);
            ui.HandleSdlEvent(e);
        }
        if (window.CloseRequested()) break;
        // The size is read again for each frame, so the layout and the viewport both follow a
        // resized window.
        ui.SetScreenSize(window.PixelWidth(), window.PixelHeight());
        glViewport(0, 0, window.PixelWidth(), window.PixelHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine.Step(1.0 / 60.0);
        // The picture is read after the step has drawn and before Swap, since the back buffer's
        // contents are not guaranteed afterwards. With 60 frames this happens at frame 59; an
        // endless run never gets here.
        if (!screenshot.empty() && frames > 0 && frame == frames - 1) {
            const int w = window.PixelWidth(), h = window.PixelHeight();
            std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4), flipped(px.size());
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            for (int y = 0; y < h; ++y)
                std::copy(px.begin() + y * w * 4, px.begin() + (y + 1) * w * 4, flipped.begin() + (h - 1 - y) * w * 4);
            stbi_write_png(screenshot.c_str(), w, h, 4, flipped.data(), w * 4);
            Log::info("ui_sample: wrote {}", screenshot);
        }
        window.Swap();
        if (window.Backend() == DisplayBackend::Window) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
