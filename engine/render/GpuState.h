#pragma once
// A cache of the GL state the renderer touches, so that redundant changes never
// reach the driver. Everything that binds programs, textures, buffers or changes
// blending goes through here and is counted in RenderStats.
#include "engine/render/BlendMode.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderStats.h"

#include <array>

namespace nova {

class GpuState {
public:
    static constexpr int kTextureUnits = 8;
    // Uploads and sampler changes bind here, so they never disturb the units a draw uses.
    static constexpr int kScratchUnit = kTextureUnits - 1;

    // Forget what is cached (after someone else touched GL).
    void Invalidate();

    void UseProgram(GLuint program);
    void BindTexture(int unit, GLuint texture, GLenum target = GL_TEXTURE_2D);
    void BindVertexArray(GLuint vao);
    void BindArrayBuffer(GLuint buffer);
    void BindFramebuffer(GLuint fbo);
    void Viewport(int x, int y, int w, int h);
    void SetBlend(BlendMode mode);
    void SetDepth(bool test, bool write, GLenum func = GL_LEQUAL);
    void SetCull(CullMode mode);
    void SetScissor(bool enabled, int x = 0, int y = 0, int w = 0, int h = 0);
    void SetColorMask(bool on);

    GLuint Framebuffer() const { return fbo_; }
    void CurrentViewport(int out[4]) const {
        for (int i = 0; i < 4; ++i) out[i] = vp_[i];
    }
    // Fragment counting (PassProfile): every blend adds one, whatever the material asks.
    void SetFragmentCounting(bool on) {
        counting_ = on;
        blend_ = -1;
    }
    bool FragmentCounting() const { return counting_; }
    // Drops a texture from the cache when it is deleted.
    void ForgetTexture(GLuint texture);
    void ForgetProgram(GLuint program);
    void ForgetBuffer(GLuint buffer);
    void ForgetVertexArray(GLuint vao);

    RenderStats& Stats() { return stats_; }
    const RenderStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = RenderStats{}; }

private:
    RenderStats stats_;
    GLuint program_ = ~0u;
    std::array<GLuint, kTextureUnits> textures_{};
    std::array<GLenum, kTextureUnits> targets_{};
    int activeUnit_ = -1;
    GLuint vao_ = ~0u, arrayBuffer_ = ~0u, fbo_ = ~0u;
    int vp_[4] = {-1, -1, -1, -1};
    int blend_ = -1;
    int depthTest_ = -1, depthWrite_ = -1;
    GLenum depthFunc_ = 0;
    int cull_ = -1;
    int scissor_ = -1;
    int sc_[4] = {-1, -1, -1, -1};
    int colorMask_ = -1;
    bool counting_ = false;
};

// The state cache of the current context (one context per process).
GpuState& Gpu();

}  // namespace nova
