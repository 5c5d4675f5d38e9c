#pragma once
// Reading back what was drawn and saving it as PNG.
#include "engine/render/Gl.h"
#include "engine/render/PixelImage.h"

#include <string>

namespace nova {

class Screenshot {
public:
    // The pixels of a framebuffer rectangle, rows top to bottom (as PNG stores them).
    static PixelImage Read(GLuint framebuffer, int x, int y, int width, int height);
    // The screen (framebuffer 0) of the given size.
    static PixelImage Capture(int width, int height) { return Read(0, 0, 0, width, height); }
    static bool CaptureToPng(const std::string& path, int width, int height);
};

}  // namespace nova
