/*
 * Copies a framebuffer rectangle into an RGBA image through a blocking glReadPixels and can write
 * it as PNG, returning an empty image or false on failure.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"

namespace nova {

PixelImage Screenshot::Read(GLuint framebuffer, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("Screenshot: empty rectangle {}x{}", width, height);
        return {};
    }
    PixelImage img(width, height, 4);
    Gpu().BindFramebuffer(framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.Data());
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        Log::error("Screenshot: reading pixels failed (GL error 0x{:x})", err);
        return {};
    }
    // GL delivers the bottom row first, so in a three-row image rows 0 and 2 trade places here.
    img.FlipVertical();
    return img;
}

bool Screenshot::CaptureToPng(const std::string& path, int width, int height) {
    PixelImage img = Capture(width, height);
    // The emptiness check keeps a failed read from reaching the PNG writer.
    return !img.Empty() && img.WritePng(path);
}

}  // namespace nova
