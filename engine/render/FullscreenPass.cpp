/*
 * Draws vertices that the shader makes itself, through one shared vertex array without attributes,
 * created on the first draw.
 */
#include "engine/render/FullscreenPass.h"

#include "engine/render/GpuState.h"

namespace nova {

namespace {
GLuint& Vao() {
    static GLuint vao = 0;
    return vao;
}
}  // namespace

void FullscreenPass::Draw() { DrawVertices(3); }

void FullscreenPass::DrawVertices(int count) {
    GLuint& vao = Vao();
    if (!vao) glGenVertexArrays(1, &vao);
    Gpu().BindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++Gpu().Stats().drawCalls;
}

void FullscreenPass::Release() {
    GLuint& vao = Vao();
    if (vao) {
        // The cache must forget the name, since GL may hand out a deleted one again.
        Gpu().ForgetVertexArray(vao);
        glDeleteVertexArrays(1, &vao);
        vao = 0;
    }
}

}  // namespace nova
