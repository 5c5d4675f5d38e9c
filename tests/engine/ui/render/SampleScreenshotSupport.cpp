/*
 * Sets up an offscreen window whose UI is drawn through GL, then turns its pixels into an image
 * the tests can measure or save. Open must succeed before frames are run or captured, because it
 * installs the systems and the back-end that draw. Capture copies the framebuffer into a Frame,
 * which keeps GL's bottom-up row order, and WritePng reverses that order only in its own copy.
 */
#include "SampleScreenshotSupport.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstdlib>

namespace nova::test {

bool Frame::WritePng(const std::string& path) const {
    // PNG stores the top row first, so with a height of 720 source row 0 lands in row 719.
    std::vector<std::uint8_t> flipped(rgba.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                  flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

std::uint8_t Frame::Luma(int x, int y) const {
    // The caller must keep x and y inside the frame; y counts up from the bottom.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return static_cast<std::uint8_t>((rgba[i] * 299 + rgba[i + 1] * 587 + rgba[i + 2] * 114) / 1000);
}

bool OffscreenUi::Open(int width, int height) {
    // The 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.backend = DisplayBackend::Offscreen;
    s.width = width;
    s.height = height;
    s.highDpi = false;
    if (!window.Open(s) || !gl.Create(window, false)) return false;
    RegisterUiComponents();
    ui = &UiSystem::Install(engine);
    AnimatorSystem::Install(engine);
    ui->SetScreenSize(window.PixelWidth(), window.PixelHeight());
    backend = std::make_shared<UiGlBackend>();
    if (!backend->Initialize()) return false;
    ui->SetBackend(backend);
    engine.AddFrameHook([this] {
        glViewport(0, 0, window.PixelWidth(), window.PixelHeight());
        glClearColor(1, 0, 1, 1);  // magenta: anything left uncovered shows
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    return true;
}

Frame OffscreenUi::Capture() {
    Frame f;
    f.width = window.PixelWidth();
    f.height = window.PixelHeight();
    f.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
    glFinish();
    // Rows are packed without padding, matching the buffer's size of width * height * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    return f;
}

}  // namespace nova::test
