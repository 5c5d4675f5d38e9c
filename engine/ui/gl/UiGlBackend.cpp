/*
 * Draws UiDrawList geometry through one shader program, one vertex array and a cache of GL
 * textures keyed by UiTexture id. Initialize has to succeed before anything is drawn. Each Draw
 * then refills the vertex buffer, grows the shared index buffer if needed and issues one call per
 * batch, with Bind creating or refreshing the batch's texture on the way. The cache holds only
 * weak references, so textures dropped elsewhere are found and deleted in a periodic sweep.
 */
#include "engine/ui/gl/UiGlBackend.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>

namespace nova {

namespace {

// The attribute locations are fixed here and must match the glVertexAttribPointer calls in
// Initialize.
const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Glyph atlases (one channel) read as white with the value in alpha through
// the texture's swizzle, so one plain shader draws every batch.
const char* FragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

// A CPU rasteriser computes in 32 bits and pays for every conversion to and
// from mediump; a phone's GPU is faster with it.
std::string FragmentWithPrecision() {
    // glGetString can return null, for example without a current context; the empty name then
    // selects mediump.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    const bool cpu = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    // The version directive must come first in the source, and GLSL ES gives fragment floats no
    // default precision, so both lines are put in front of FragmentSource here.
    return std::string("#version 300 es\nprecision ") + (cpu ? "highp" : "mediump") + " float;\n" + FragmentSource;
}

// Returns 0 after logging the compiler's message, which Initialize takes as failure.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("UI shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Needs the GL context current. Names still 0 were never created and are skipped.
UiGlBackend::~UiGlBackend() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool UiGlBackend::Initialize() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    const std::string fragment = FragmentWithPrecision();
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs the shader objects; GL frees them once nothing has them
    // attached.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("UI shader does not link");
        return false;
    }
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uTex_ = glGetUniformLocation(program_, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_
    // must be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // The element buffer binding is stored in the vertex array, so it is made before vao_ is
    // unbound and Draw gets it back with vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

// Leaves the texture bound on the active unit, so Draw selects unit 0 before calling it. A new
// cache entry has version 0, and the upload runs when the texture reports a different one.
unsigned UiGlBackend::Bind(const std::shared_ptr<UiTexture>& t) {
    GpuTexture& g = textures_[t->Id()];
    if (!g.id) {
        glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.source = t;
    } else {
        glBindTexture(GL_TEXTURE_2D, g.id);
    }
    if (g.version != t->Version()) {
        // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 texels
        // wide would be read as 8 bytes and the image would skew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t->Format() == UiTextureFormat::Alpha8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->Width(), t->Height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->Pixels());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels());
        const bool alpha = t->Format() == UiTextureFormat::Alpha8;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alpha ? GL_ONE : GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alpha ? GL_ONE : GL_GREEN);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alpha ? GL_ONE : GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha ? GL_RED : GL_ALPHA);
        g.version = t->Version();
        // glTexImage2D has copied the pixels by the time it returns, so the texture may free its
        // own copy now but not earlier.
        t->ReleasePixels();
    }
    return g.id;
}

// An expired source means no one else holds the texture, so its id will not be asked for again
// through it.
void UiGlBackend::DropStaleTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiGlBackend::Draw(const UiDrawList& list) {
    if (!program_ || list.vertices.empty()) return;
    const size_t quads = list.vertices.size() / 4;
    glBindVertexArray(vao_);
    if (quads > indexQuads_) {
        // Doubling leaves room so that slightly larger lists don't rebuild the buffer: 10 quads
        // make indices for 20, which is 120 entries.
        indexQuads_ = quads * 2;
        std::vector<std::uint32_t> idx(indexQuads_ * 6);
        for (size_t q = 0; q < indexQuads_; ++q) {
            const std::uint32_t b = static_cast<std::uint32_t>(q * 4);
            // Two triangles share the diagonal from lower-left to upper-right; quad 1 gives 4, 5,
            // 6 and 4, 6, 7.
            const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    if (list.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Blended quads test depth at most and never write it, so they can't hide what is drawn later.
    // The mask is restored after the loop because it also governs depth clears.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage accumulates: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiBatch& b : list.batches) {
        const auto& tex = b.texture ? b.texture : UiTexture::White();
        Bind(tex);
        // The last argument is a byte offset into the index buffer, six 4-byte indices per quad,
        // so firstQuad 3 starts at byte 72.
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstQuad) * 6 * 4));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Counts Draw calls that had vertices, so several lists per frame bring the sweep sooner.
    if (++framesSinceSweep_ >= 600) {
        framesSinceSweep_ = 0;
        DropStaleTextures();
    }
}

}  // namespace nova
