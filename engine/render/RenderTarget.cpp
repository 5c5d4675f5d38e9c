/*
 * Wraps a colour texture, and a depth-stencil renderbuffer if asked for, in a GL framebuffer.
 * Binding goes through Gpu(), whose record of the bound framebuffer the destructor also consults.
 * The constructor leaves the new framebuffer bound without touching the viewport, so call Bind
 * before drawing.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"

#include <algorithm>

namespace nova {

// Sizes below 1 are raised to 1: 0 x -5 gives a 1 x 1 target.
RenderTarget::RenderTarget(int width, int height, TextureFormat format, bool depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    color_ = std::make_shared<Texture>(width_, height_, format, TextureFilter::Bilinear, TextureWrap::Clamp);
    GLuint tex = color_->Handle();
    glGenFramebuffers(1, &fbo_);
    Gpu().BindFramebuffer(fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    complete_ = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_) Log::error("RenderTarget {}x{}: framebuffer incomplete (0x{:x})", width_, height_, status);
}

RenderTarget::~RenderTarget() {
    // Unbinding first keeps Gpu() from remembering a deleted id, which GL may hand out again.
    if (Gpu().Framebuffer() == fbo_) Gpu().BindFramebuffer(0);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

void RenderTarget::Bind() {
    Gpu().BindFramebuffer(fbo_);
    Gpu().Viewport(0, 0, width_, height_);
}

}  // namespace nova
