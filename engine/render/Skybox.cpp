/*
 * Renders a procedural sky once into a 3 by 2 atlas of cube faces, then draws that atlas as a cube
 * at the far plane. Draw calls Prepare, which bakes if the settings changed and builds the small
 * drawing program on first use; dirty_ and drawFailed_ keep either step from being repeated every
 * frame. Bake and draw share the face layout, so the two tables of axes must agree. Draw relies on
 * the caller for the target, the viewport and the Frame block that holds the camera matrices.
 */
#include "engine/render/Skybox.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/GpuState.h"

#include <algorithm>

namespace nova {

namespace {

// Each pixel becomes a direction: v_UV is stretched to -1..1 along Right and Up and added to
// Forward, which covers exactly 90 degrees per face. Noise is sampled by direction and not by face
// position, so clouds and stars continue across face edges. A star appears where the cell's hash
// exceeds 1 - density: at 0.035 that is above 0.965, about one cell in 29. The second pass halves
// p, so its cells are twice as wide.
const char* kBakeFragment = R"(
precision highp float;  // baked once: the hashes need the full range
uniform vec3 u_Forward;
uniform vec3 u_Right;
uniform vec3 u_Up;
uniform vec3 u_Zenith;
uniform vec3 u_Horizon;
uniform vec3 u_NebulaA;
uniform vec3 u_NebulaB;
uniform vec4 u_Params;   // seed, nebula intensity, star density, star scale
uniform float u_Exposure;
in vec2 v_UV;
out vec4 o_Color;

float Hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}
float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y);
    float b = mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y);
    return mix(a, b, f.z);
}
float Fbm(vec3 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 5; ++i) {
        s += a * Noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        a *= 0.5;
    }
    return s;
}
vec3 Sky(vec3 d) {
    float seed = u_Params.x;
    vec3 col = mix(u_Horizon, u_Zenith, smoothstep(-0.3, 0.9, abs(d.y)));
    float n = Fbm(d * 2.2 + seed);
    float m = Fbm(d * 4.5 + seed * 1.7 + n * 2.0);
    float cloud = smoothstep(0.42, 0.8, n) * (0.55 + 0.45 * m);
    col += mix(u_NebulaA, u_NebulaB, smoothstep(0.3, 0.7, m)) * cloud * u_Params.y;
    // Stars: one candidate per cell of a 3D grid around the unit sphere.
    vec3 p = d * u_Params.w;
    for (int k = 0; k < 2; ++k) {
        vec3 cell = floor(p);
        float h = Hash(cell + seed * 3.7);
        if (h > 1.0 - u_Params.z) {
            vec3 c = vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) * 0.6 + 0.2;
            float dist = length(fract(p) - c);
            float b = smoothstep(0.35, 0.0, dist) * (0.35 + 1.4 * Hash(cell + 9.1));
            vec3 tint = mix(vec3(0.75, 0.82, 1.0), vec3(1.0, 0.88, 0.7), Hash(cell + 4.4));
            col += tint * b;
        }
        p = p * 0.5 + 17.0;  // a second, sparser layer of larger stars
    }
    return col * u_Exposure;
}
void main() {
    vec3 d = normalize(u_Forward + (v_UV.x * 2.0 - 1.0) * u_Right + (v_UV.y * 2.0 - 1.0) * u_Up);
    o_Color = vec4(Sky(d), 1.0);
}
)";

// Drawn after the opaque objects on the far plane, so the depth test rejects
// every pixel something already covers: a cube of six faces around the camera,
// each a plain 2D look-up in the baked atlas (3 faces across, 2 down). The
// corners are directions (w = 0), so the cube never meets the near plane.
const char* kDrawVertex = R"(
const vec3 kF[6] = vec3[6](vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1));
const vec3 kR[6] = vec3[6](vec3(0, 0, -1), vec3(0, 0, 1), vec3(1, 0, 0), vec3(1, 0, 0), vec3(1, 0, 0), vec3(-1, 0, 0));
const vec3 kU[6] = vec3[6](vec3(0, -1, 0), vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1), vec3(0, -1, 0), vec3(0, -1, 0));
const ivec2 kCorner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
uniform highp float u_Inset;  // half a texel of a face: no look-up reaches the next face
out highp vec2 v_UV;
void main() {
    int face = gl_VertexID / 6;
    vec2 st = vec2(kCorner[gl_VertexID - face * 6]);
    vec3 dir = kF[face] + (st.x * 2.0 - 1.0) * kR[face] + (st.y * 2.0 - 1.0) * kU[face];
    v_UV = (vec2(float(face % 3), float(face / 3)) + mix(vec2(u_Inset), vec2(1.0 - u_Inset), st)) * vec2(1.0 / 3.0, 0.5);
    vec4 clip = u_Proj * vec4(mat3(u_View) * dir, 0.0);
    gl_Position = clip.xyww;
}
)";

// v_UV is highp because the fragment default may be mediump, whose guaranteed 10 bits can't tell
// apart the 1536 columns of an atlas with 512-pixel faces.
const char* kDrawFragment = R"(
uniform sampler2D u_Sky;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    o_Color = vec4(texture(u_Sky, v_UV).rgb, 1.0);
}
)";

// f points at the middle of a face; r and u are the directions in which v_UV.x and v_UV.y grow.
struct Face {
    glm::vec3 f, r, u;
};
// Must match kF, kR and kU in kDrawVertex entry by entry, or a face is drawn with another
// direction's picture or mirrored.
const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

}  // namespace

// Makes no GL call; dirty_ starts true, so the first Prepare does the bake.
Skybox::Skybox(SkyboxSettings settings) : settings_(settings) {}

Skybox::~Skybox() {
    if (atlas_) {
        Gpu().ForgetTexture(atlas_);
        glDeleteTextures(1, &atlas_);
    }
}

// Equal settings are not filtered out, so every call costs a full bake at the next Prepare.
void Skybox::SetSettings(const SkyboxSettings& s) {
    settings_ = s;
    dirty_ = true;
}

void Skybox::Bake() {
    // Cleared before the build, so a program that fails is not compiled again each frame; only
    // SetSettings causes another try. An atlas from an earlier bake then stays in use.
    dirty_ = false;
    // The bake runs once a sky: its program (a big one, all noise loops) is
    // not kept compiled for the race.
    const auto bake = ShaderProgram::Build("Nova/SkyboxBake", BuiltinShaders::FullscreenVertex(), kBakeFragment, "");
    if (!bake) return;
    int size = std::clamp(settings_.faceSize, 16, 2048);
    // Set only once the program is built, so it keeps describing the atlas that Draw samples.
    faceSize_ = size;
    // glTexStorage2D fixes a texture's size for good, so each bake makes a new texture in place of
    // resizing the old one.
    if (atlas_) {
        Gpu().ForgetTexture(atlas_);
        glDeleteTextures(1, &atlas_);
    }
    glGenTextures(1, &atlas_);
    // The scratch unit lies above the units ShaderProgram hands to material samplers, so their
    // bindings stay as they are.
    Gpu().BindTexture(GpuState::kScratchUnit, atlas_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size * 3, size * 2);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLuint previous = Gpu().Framebuffer();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    Gpu().BindFramebuffer(fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas_, 0);
    // Blending, depth test, culling or a scissor left by the caller could spoil the bake. These
    // states are not put back afterwards; only the framebuffer and, in Prepare, the viewport are.
    Gpu().SetBlend(BlendMode::Opaque);
    Gpu().SetDepth(false, false);
    Gpu().SetCull(CullMode::Off);
    Gpu().SetScissor(false);
    Gpu().UseProgram(bake->Id());
    const SkyboxSettings& s = settings_;
    GLuint p = bake->Id();
    glUniform3fv(glGetUniformLocation(p, "u_Zenith"), 1, &s.zenithColor.x);
    glUniform3fv(glGetUniformLocation(p, "u_Horizon"), 1, &s.horizonColor.x);
    glUniform3fv(glGetUniformLocation(p, "u_NebulaA"), 1, &s.nebulaColorA.x);
    glUniform3fv(glGetUniformLocation(p, "u_NebulaB"), 1, &s.nebulaColorB.x);
    // The modulo keeps the seed small enough for float noise coordinates to retain their fraction,
    // so seeds 7 and 1007 give the same sky.
    glUniform4f(glGetUniformLocation(p, "u_Params"), float(s.seed % 1000u), s.nebulaIntensity,
                std::clamp(s.starDensity, 0.0f, 1.0f), std::max(s.starScale, 1.0f));
    glUniform1f(glGetUniformLocation(p, "u_Exposure"), s.exposure);
    for (int i = 0; i < 6; ++i) {
        // Face 4 at size 512 lands in column 1, row 1, with its corner at (512, 512); kDrawVertex
        // finds it by the same % 3 and / 3.
        Gpu().Viewport((i % 3) * size, (i / 3) * size, size, size);
        glUniform3fv(glGetUniformLocation(p, "u_Forward"), 1, &kFaces[i].f.x);
        glUniform3fv(glGetUniformLocation(p, "u_Right"), 1, &kFaces[i].r.x);
        glUniform3fv(glGetUniformLocation(p, "u_Up"), 1, &kFaces[i].u.x);
        FullscreenPass::Draw();
    }
    // Rebind first: deleting the bound framebuffer would make GL fall back to 0 without Gpu()
    // being told.
    Gpu().BindFramebuffer(previous);
    glDeleteFramebuffers(1, &fbo);
}

bool Skybox::Prepare() {
    if (dirty_) {
        // Keep the caller's viewport.
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        Bake();
        Gpu().Viewport(vp[0], vp[1], vp[2], vp[3]);
    }
    // One failed build is remembered, so the error is logged once and not every frame.
    if (!draw_ && !drawFailed_) {
        draw_ = ShaderProgram::Build("Nova/Skybox", kDrawVertex, kDrawFragment, "");
        drawFailed_ = !draw_;
    }
    return draw_ && atlas_;
}

void Skybox::Draw() {
    if (!Prepare()) return;
    Gpu().UseProgram(draw_->Id());
    Gpu().BindTexture(0, atlas_);
    // With 512-pixel faces this is about 0.00098 of a face, which puts the outermost look-ups on
    // texel centres, where linear filtering takes nothing from the neighbouring face.
    glUniform1f(draw_->Location("u_Inset"), 0.5f / float(faceSize_));
    Gpu().SetBlend(BlendMode::Opaque);
    // The vertex shader sets z equal to w, so the depth is exactly 1.0, the usual clear value;
    // GL_LESS would reject the sky everywhere.
    Gpu().SetDepth(true, false, GL_LEQUAL);
    Gpu().SetCull(CullMode::Off);
    // Six faces of two triangles; the shader works out each corner from gl_VertexID, so no vertex
    // data is needed.
    FullscreenPass::DrawVertices(36);
}

}  // namespace nova
