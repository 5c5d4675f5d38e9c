/*
 * Collects 2D triangles in a CPU list and sends them to GL in one draw call per run of equal
 * texture and scissor. Begin sets the target, the draw methods append vertices, and Flush uploads
 * and draws them whenever the texture or scissor is about to change and at End. GL objects are
 * made at the first Flush that has something to draw. Textures are held as raw pointers, so one
 * must outlive the flush that draws it.
 */
#include "engine/render/SpriteBatch.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstddef>

namespace nova {

namespace {
// Maps pixels to clip space: on a target 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
const char* kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_Screen;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// u_Texture is never set: its name lacks the leading '_' that Introspect looks for, so it keeps
// GL's default unit 0, where Flush binds the texture.
const char* kFragment = R"(
uniform sampler2D u_Texture;
in highp vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_UV) * v_Color; }
)";
}  // namespace

SpriteBatch::~SpriteBatch() {
    if (vao_) {
        Gpu().ForgetVertexArray(vao_);
        glDeleteVertexArrays(1, &vao_);
    }
    if (vbo_) {
        Gpu().ForgetBuffer(vbo_);
        glDeleteBuffers(1, &vbo_);
    }
}

bool SpriteBatch::EnsureGl() {
    if (program_) return true;
    program_ = ShaderProgram::Build("Nova/SpriteBatch", kVertex, kFragment, "");
    // program_ stays null on failure, so the next Flush tries the build again.
    if (!program_) return false;
    screenLoc_ = program_->Location("u_Screen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    Gpu().BindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment, so vbo_ must be bound before
    // the pointers are set.
    Gpu().BindArrayBuffer(vbo_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes 0..255 to 0..1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    return true;
}

void SpriteBatch::Begin(int width, int height, GLuint framebuffer) {
    // A batch still open is drawn to its own target before the fields below are overwritten.
    if (active_) End();
    // At least 1, because the vertex shader divides by the size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    framebuffer_ = framebuffer;
    vertices_.clear();
    texture_ = nullptr;
    scissor_.reset();
    drawCalls_ = 0;
    active_ = true;
}

void SpriteBatch::End() {
    if (!active_) return;
    Flush();
    Gpu().SetScissor(false);
    active_ = false;
}

void SpriteBatch::SetScissor(const glm::ivec4& rect) {
    if (scissor_ && *scissor_ == rect) return;
    // Flush reads scissor_ when it draws, so pending vertices must go out before the rectangle
    // changes.
    Flush();
    scissor_ = rect;
}

void SpriteBatch::ClearScissor() {
    if (!scissor_) return;
    Flush();
    scissor_.reset();
}

void SpriteBatch::Use(Texture* texture) {
    if (!active_) {
        Log::warning("SpriteBatch: drawing outside Begin/End is ignored");
        return;
    }
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void SpriteBatch::Draw(Texture* texture, const glm::vec4& r, const glm::vec4& uv, const glm::vec4& color) {
    // Bottom-left, top-left, top-right, bottom-right: (10, 20, 30, 40) gives (10, 20), (10, 60),
    // (40, 60), (40, 20).
    glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    DrawQuad(texture, corners, uvs, color);
}

void SpriteBatch::DrawQuad(Texture* texture, const glm::vec2 c[4], const glm::vec2 uv[4], const glm::vec4& color) {
    Use(texture);
    if (!active_) return;
    std::uint32_t col = PackColor(color);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back({c[i], uv[i], col});
}

void SpriteBatch::DrawTriangles(Texture* texture, const SpriteVertex* v, int count) {
    if (!v || count <= 0) return;
    Use(texture);
    if (!active_) return;
    // A stray vertex would shift every later triangle in the batch, so 8 vertices become 6.
    count -= count % 3;
    vertices_.insert(vertices_.end(), v, v + count);
}

glm::vec4 SpriteBatch::UvFromPixels(int w, int h, const glm::vec4& px) {
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    // In a 256 x 128 image, (64, 32, 32, 16) gives u 0.25 to 0.375 and, with y flipped, v 0.625 to
    // 0.75.
    float u0 = px.x / w, u1 = (px.x + px.z) / w;
    float v1 = 1.0f - px.y / h, v0 = 1.0f - (px.y + px.w) / h;
    return {u0, v0, u1, v1};
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    if (!EnsureGl()) {
        // Dropped, or the list would grow with every frame that can't draw.
        vertices_.clear();
        return;
    }
    GpuState& g = Gpu();
    g.BindFramebuffer(framebuffer_);
    g.Viewport(0, 0, width_, height_);
    if (scissor_) g.SetScissor(true, scissor_->x, scissor_->y, std::max(0, scissor_->z), std::max(0, scissor_->w));
    else g.SetScissor(false);
    g.SetBlend(BlendMode::AlphaBlend);
    g.SetDepth(false, false);
    g.SetCull(CullMode::Off);
    g.UseProgram(program_->Id());
    glUniform2f(screenLoc_, float(width_), float(height_));
    Texture* t = texture_ ? texture_ : Texture::White().get();
    g.BindTexture(0, t->Handle());
    g.BindVertexArray(vao_);
    g.BindArrayBuffer(vbo_);
    std::size_t bytes = vertices_.size() * sizeof(SpriteVertex);
    // Growing at least twofold keeps reallocations rare as batches get larger.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Passing null gives the buffer fresh storage, so the upload need not wait for earlier draws
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    g.Stats().bytesUploaded += static_cast<std::int64_t>(bytes);
    ++g.Stats().drawCalls;
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace nova
