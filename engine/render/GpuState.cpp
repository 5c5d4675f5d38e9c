/*
 * Keeps a copy of the GL state last sent and passes a call on only when it differs, counting the
 * changes in the stats (array buffer binds are left out). The copy holds only while other code
 * leaves this state alone or calls Invalidate afterwards. Deleting an object needs the matching
 * Forget call, because GL can reuse its name.
 */
#include "engine/render/GpuState.h"

namespace nova {

GpuState& Gpu() {
    static GpuState state;
    return state;
}

// Each field gets a value no normal call passes (~0u, -1, or 0 for GL enums), so the next setter
// reaches the driver. Fragment counting and the stats stay as they are.
void GpuState::Invalidate() {
    program_ = ~0u;
    textures_.fill(~0u);
    targets_.fill(0);
    activeUnit_ = -1;
    vao_ = arrayBuffer_ = fbo_ = ~0u;
    for (int& v : vp_) v = -1;
    for (int& v : sc_) v = -1;
    blend_ = depthTest_ = depthWrite_ = cull_ = scissor_ = colorMask_ = -1;
    depthFunc_ = 0;
}

void GpuState::UseProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
    ++stats_.programChanges;
}

// `unit` indexes the arrays directly, so it must lie from 0 to kTextureUnits - 1.
void GpuState::BindTexture(int unit, GLuint texture, GLenum target) {
    auto u = static_cast<std::size_t>(unit);
    if (textures_[u] == texture && targets_[u] == target) return;
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    glBindTexture(target, texture);
    textures_[u] = texture;
    targets_[u] = target;
    ++stats_.textureBinds;
}

void GpuState::BindVertexArray(GLuint vao) {
    if (vao == vao_) return;
    glBindVertexArray(vao);
    vao_ = vao;
    ++stats_.stateChanges;
}

// This binding is not part of a vertex array, so the cached value survives a change of vertex
// array.
void GpuState::BindArrayBuffer(GLuint buffer) {
    if (buffer == arrayBuffer_) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrayBuffer_ = buffer;
}

void GpuState::BindFramebuffer(GLuint fbo) {
    if (fbo == fbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    fbo_ = fbo;
    ++stats_.stateChanges;
}

void GpuState::Viewport(int x, int y, int w, int h) {
    if (vp_[0] == x && vp_[1] == y && vp_[2] == w && vp_[3] == h) return;
    glViewport(x, y, w, h);
    vp_[0] = x, vp_[1] = y, vp_[2] = w, vp_[3] = h;
    ++stats_.stateChanges;
}

void GpuState::SetBlend(BlendMode mode) {
    int m = static_cast<int>(mode);
    if (m == blend_) return;
    if (counting_) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        blend_ = m;
        ++stats_.stateChanges;
        return;
    }
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        // Blending needs enabling only from the unknown state (-1) or mode value 0; between other
        // modes just the factors change.
        if (blend_ <= 0) glEnable(GL_BLEND);
        switch (mode) {
            // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75.
            case BlendMode::AlphaBlend:
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Opaque: break;
        }
    }
    blend_ = m;
    ++stats_.stateChanges;
}

void GpuState::SetDepth(bool test, bool write, GLenum func) {
    if (int(test) != depthTest_) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        depthTest_ = test;
        ++stats_.stateChanges;
    }
    // The mask also governs depth clears, so writing must be on before one.
    if (int(write) != depthWrite_) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite_ = write;
        ++stats_.stateChanges;
    }
    // With the test off the function is neither sent nor recorded, so the cache still matches GL.
    if (test && func != depthFunc_) {
        glDepthFunc(func);
        depthFunc_ = func;
        ++stats_.stateChanges;
    }
}

void GpuState::SetCull(CullMode mode) {
    int m = static_cast<int>(mode);
    if (m == cull_) return;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        if (cull_ < 0 || cull_ == static_cast<int>(CullMode::Off)) glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    cull_ = m;
    ++stats_.stateChanges;
}

void GpuState::SetScissor(bool enabled, int x, int y, int w, int h) {
    if (int(enabled) != scissor_) {
        enabled ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        scissor_ = enabled;
        ++stats_.stateChanges;
    }
    // A disabling call ignores the box and keeps the recorded one, which GL still holds too.
    if (enabled && (sc_[0] != x || sc_[1] != y || sc_[2] != w || sc_[3] != h)) {
        glScissor(x, y, w, h);
        sc_[0] = x, sc_[1] = y, sc_[2] = w, sc_[3] = h;
        ++stats_.stateChanges;
    }
}

void GpuState::SetColorMask(bool on) {
    if (int(on) == colorMask_) return;
    GLboolean b = on ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
    colorMask_ = on;
    ++stats_.stateChanges;
}

// A stale name could match a new texture with the same number, and its bind would be skipped.
void GpuState::ForgetTexture(GLuint texture) {
    for (auto& t : textures_)
        if (t == texture) t = ~0u;
}
void GpuState::ForgetProgram(GLuint program) {
    if (program_ == program) program_ = ~0u;
}
void GpuState::ForgetBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) arrayBuffer_ = ~0u;
}
void GpuState::ForgetVertexArray(GLuint vao) {
    if (vao_ == vao) vao_ = ~0u;
}

}  // namespace nova
