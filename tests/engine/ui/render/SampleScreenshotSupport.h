#pragma once
// An offscreen GL window with the engine, the UI drawn by the GL back-end,
// and reading the frame back as an image.
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/gl/UiGlBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nova::test {

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom, like GL
    bool WritePng(const std::string& path) const;
    std::uint8_t Luma(int x, int y) const;
};

class OffscreenUi {
public:
    bool Open(int width, int height);
    Frame Capture();
    void RunFrames(int n) { engine.RunFrames(n, 1.0 / 60.0); }

    Window window;
    GlContext gl;
    Engine engine;
    UiSystem* ui = nullptr;
    std::shared_ptr<UiGlBackend> backend;
};

}  // namespace nova::test
