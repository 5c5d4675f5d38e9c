#pragma once
// An offscreen framebuffer: one colour texture and an optional depth buffer.
#include "engine/render/Texture.h"

#include <memory>

namespace nova {

class RenderTarget {
public:
    RenderTarget(int width, int height, TextureFormat format, bool depth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    bool HasDepth() const { return depth_ != 0; }
    bool IsComplete() const { return complete_; }
    GLuint Framebuffer() const { return fbo_; }
    const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
    GLuint ColorHandle() const { return color_->HandleIfUploaded(); }
    // Binds it and sets the viewport to the whole target.
    void Bind();

private:
    int width_, height_;
    TextureFormat format_;
    GLuint fbo_ = 0, depth_ = 0;
    std::shared_ptr<Texture> color_;
    bool complete_ = false;
};

}  // namespace nova
