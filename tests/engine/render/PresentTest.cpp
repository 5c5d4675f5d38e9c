// The offscreen present: the rasteriser may still draw the frame just
// presented while the next one is built, but never more than that.
#include "RenderFixture.h"

#include "engine/platform/Window.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/GpuState.h"
#include "engine/render/ShaderProgram.h"

namespace nova::test {

namespace {

// A frame that keeps a CPU rasteriser busy for a good while: many blended
// full-screen triangles over the whole default framebuffer.
void DrawHeavyFrame(const ShaderProgram& program) {
    GpuState& g = Gpu();
    g.Invalidate();
    g.BindFramebuffer(0);
    g.Viewport(0, 0, 64, 64);
    g.SetScissor(false);
    g.SetDepth(false, false);
    g.SetCull(CullMode::Off);
    g.SetBlend(BlendMode::Additive);
    g.UseProgram(program.Id());
    for (int i = 0; i < 3000; ++i) FullscreenPass::Draw();
}

bool Finished(GLsync fence) { return glClientWaitSync(fence, 0, 0) != GL_TIMEOUT_EXPIRED; }

}  // namespace

using Present = RenderFixture;

TEST_F(Present, TheFrameBeforeIsFinishedWhenTheNextIsPresented) {
    auto program = ShaderProgram::Build("Test/Present", BuiltinShaders::FullscreenVertex(), R"(
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(v_UV * 0.001, 0.001, 0.0); }
)", "");
    ASSERT_TRUE(program);
    Window& window = gl->Surface();
    ASSERT_EQ(window.Backend(), DisplayBackend::Offscreen);
    window.ReleaseFrameFence();

    DrawHeavyFrame(*program);
    GLsync first = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    window.Swap();
    DrawHeavyFrame(*program);
    GLsync second = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    window.Swap();
    EXPECT_TRUE(Finished(first)) << "two frames in flight: the present must wait for the one before";

    // The last frame is still allowed to be in flight; releasing the fence waits for it.
    window.ReleaseFrameFence();
    EXPECT_TRUE(Finished(second));
    glDeleteSync(first);
    glDeleteSync(second);
    Gpu().Invalidate();
}

}  // namespace nova::test
