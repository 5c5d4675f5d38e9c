/*
 * Holds the GLSL text of the engine's own shaders and builds one shared Shader from each set of
 * pieces. The lit shaders join a lighting piece, a surface piece and a main function, while the
 * others reuse whichever of these they need. The pieces have no #version line and use u_ values
 * and NOVA_ counts without declaring them, so they compile only behind a prefix that does. Each
 * accessor builds its shader on the first call and returns the same one from then on; Find picks
 * among them by name.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/core/Log.h"

#include <string>

namespace nova {

namespace {

// The lights of a lit shader, shaded per pixel or (NOVA_VERTEX_LIGHTING, the
// cheap path of modest devices) once per vertex. The light counts are part of
// the program (one variant per count), so the loops unroll and a light that is
// not there costs nothing. NOVA_PIXEL_HIGHLIGHT (with NOVA_VERTEX_LIGHTING)
// leaves the directional lights' highlights to the fragment stage: on a big
// glossy surface of few vertices, such as the road, the sun's glint lies
// between them and would be lost. The half vectors come from the vertices, so
// a pixel pays one normalize, a dot product and an exponential per light.
const char* kLighting = R"(
uniform highp float _Glossiness;
// pow(x, n) for a highlight: near 1, where it is seen, log(x) is x - 1, so one
// exponential does without the logarithm (a touch broader where it fades out).
float SpecularPower(float x, float n) { return exp2(n * 1.442695 * (x - 1.0)); }
float Shininess() { return mix(8.0, 96.0, _Glossiness); }
vec3 Highlight(int i, vec3 n, vec3 h) {
    return u_DirLightColor[i].rgb * SpecularPower(max(dot(n, h), 0.0), Shininess()) * _Glossiness *
           step(0.0, dot(n, u_DirLightDir[i].xyz));
}
void Light(vec3 n, highp vec3 p, out vec3 diffuse, out vec3 specular) {
    vec3 ambient = u_Ambient.rgb;
#ifdef _SmoothAoOn
    ambient *= mix(0.45, 1.0, n.y * 0.5 + 0.5);
#endif
    diffuse = ambient;
    specular = vec3(0.0);
    vec3 v = normalize(u_CameraPos.xyz - p);
    float shininess = Shininess();
    for (int i = 0; i < NOVA_DIR_LIGHTS; ++i) {
        diffuse += u_DirLightColor[i].rgb * max(dot(n, u_DirLightDir[i].xyz), 0.0);
#if !(defined(NOVA_VERTEX_LIGHTING) && defined(NOVA_PIXEL_HIGHLIGHT))
        specular += Highlight(i, n, normalize(u_DirLightDir[i].xyz + v));
#endif
    }
    for (int i = 0; i < NOVA_LOCAL_LIGHTS; ++i) {
        highp vec3 d = u_LightPos[i].xyz - p;
        highp float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / max(u_LightPos[i].w, 1e-4), 0.0, 1.0);
        fall *= fall;
        if (u_LightDir[i].w > -1.5)
            fall *= smoothstep(u_LightDir[i].w, u_LightColor[i].w, dot(-l, u_LightDir[i].xyz));
        float nl = max(dot(n, l), 0.0);
        diffuse += u_LightColor[i].rgb * nl * fall;
        specular += u_LightColor[i].rgb * SpecularPower(max(dot(n, normalize(l + v)), 0.0), shininess) * _Glossiness * fall * step(0.0, nl);
    }
}
)";

// Serves lit and unlit shaders alike. The unlit ones use it without kLighting, so calls to Light
// must stay inside NOVA_VERTEX_LIGHTING. a_Model is a mat4 and takes locations 4 to 7. For the
// normal, a scale of 2 along an axis divides by 4 and multiplies by 2, which leaves the factor 1/2
// that a normal needs; the 1e-12 floor avoids a division by zero when a scale is 0.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
uniform vec4 _MainTex_ST;
uniform vec4 _MaskTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec2 v_MaskUV;
out vec4 v_Color;
#ifdef NOVA_VERTEX_LIGHTING
out vec3 v_Diffuse;
out vec3 v_Specular;
#endif
#if defined(NOVA_PIXEL_HIGHLIGHT) && NOVA_DIR_LIGHTS > 0
out vec3 v_Half[NOVA_DIR_LIGHTS];
#endif
void main() {
    vec4 wp = a_Model * vec4(a_Position, 1.0);
    v_WorldPos = wp.xyz;
    // Models are rotation times scale: dividing by the squared scale is the
    // inverse transpose without inverting a matrix per vertex.
    mat3 m = mat3(a_Model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_Normal = m * (a_Normal / max(s2, vec3(1e-12)));
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#ifdef NOVA_MASK
    v_MaskUV = a_UV * _MaskTex_ST.xy + _MaskTex_ST.zw;
#else
    v_MaskUV = vec2(0.0);
#endif
    v_Color = a_Color;
#ifdef NOVA_VERTEX_LIGHTING
    // Both sides of a face: the side that faces the camera is lit.
    vec3 n = normalize(v_Normal);
    if (dot(n, u_CameraPos.xyz - wp.xyz) < 0.0) n = -n;
    Light(n, wp.xyz, v_Diffuse, v_Specular);
#if defined(NOVA_PIXEL_HIGHLIGHT) && NOVA_DIR_LIGHTS > 0
    v_Normal = normalize(v_Normal);  // turned by gl_FrontFacing, as per pixel
    vec3 toCamera = normalize(u_CameraPos.xyz - wp.xyz);
    for (int i = 0; i < NOVA_DIR_LIGHTS; ++i) v_Half[i] = normalize(u_DirLightDir[i].xyz + toCamera);
#endif
#endif
    gl_Position = u_ViewProj * wp;
}
)";

// What lit and unlit mesh shaders share: the material's colours and the
// textures it sets (NOVA_PLAIN: no main texture, NOVA_MASK: a mask).
const char* kSurface = R"(
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform float _MainAlpha;
uniform vec4 _EmissionColor;
in highp vec3 v_WorldPos;
in vec3 v_Normal;
in highp vec2 v_UV;     // tiled road and wall textures run far past 1
in highp vec2 v_MaskUV;
in vec4 v_Color;
out vec4 o_Color;
vec4 BaseColor() {
    vec4 base = _Color * _TintColor * v_Color;
#ifndef NOVA_PLAIN
    base *= texture(_MainTex, v_UV);
#endif
#ifdef NOVA_MASK
    base *= texture(_MaskTex, v_MaskUV);
#endif
    return base;
}
)";

// Takes light from the vertices or works it out here, matching the variant of kMeshVertex.
// Emission is added after lighting, so it shows in the dark as well: base 0.5, diffuse 0.8,
// specular 0.1 and emission 0.2 give 0.4 + 0.1 + 0.2 = 0.7. Back faces turn the normal round so
// that both sides are lit.
const char* kLitFragment = R"(
#ifdef NOVA_VERTEX_LIGHTING
in vec3 v_Diffuse;
in vec3 v_Specular;
#endif
#if defined(NOVA_PIXEL_HIGHLIGHT) && NOVA_DIR_LIGHTS > 0
in vec3 v_Half[NOVA_DIR_LIGHTS];
#endif
void main() {
    vec4 base = BaseColor();
#ifdef NOVA_VERTEX_LIGHTING
    vec3 diffuse = v_Diffuse, specular = v_Specular;
#if defined(NOVA_PIXEL_HIGHLIGHT) && NOVA_DIR_LIGHTS > 0
    // The vertices' normals are of unit length here, and a smooth surface's
    // barely shortens between them.
    vec3 n = gl_FrontFacing ? v_Normal : -v_Normal;
    for (int i = 0; i < NOVA_DIR_LIGHTS; ++i) specular += Highlight(i, n, normalize(v_Half[i]));
#endif
#else
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 diffuse, specular;
    Light(n, v_WorldPos, diffuse, specular);
#endif
    o_Color = vec4(base.rgb * diffuse + specular + _EmissionColor.rgb, base.a * _MainAlpha);
}
)";

// Treats emission and alpha as the lit version does, so a material keeps both when it changes
// shader.
const char* kUnlitFragment = R"(
void main() {
    vec4 base = BaseColor();
    o_Color = vec4(base.rgb + _EmissionColor.rgb, base.a * _MainAlpha);
}
)";

// Draws a camera-facing square without corner data: gl_VertexID 0 to 3 gives (0,0), (1,0), (0,1),
// (1,1), the order of a triangle strip. Position, size and colour must therefore advance per
// instance, with four vertices each. The first two rows of the view matrix are the camera's right
// and up in world space. a_PositionSize.w is the full width: a size of 2 moves corners by 1 each
// way.
const char* kParticleVertex = R"(
layout(location = 4) in vec4 a_PositionSize;
layout(location = 5) in vec4 a_Color;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec3 right = vec3(u_View[0][0], u_View[1][0], u_View[2][0]);
    vec3 up = vec3(u_View[0][1], u_View[1][1], u_View[2][1]);
    vec2 c = corner * 2.0 - 1.0;
    vec3 wp = a_PositionSize.xyz + (right * c.x + up * c.y) * (a_PositionSize.w * 0.5);
    v_UV = corner * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(wp, 1.0);
}
)";

// Shared by particles and ribbons, so both vertex shaders must write v_UV and v_Color.
const char* kParticleFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform float _MainAlpha;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _TintColor;
    o_Color = vec4(c.rgb, c.a * _MainAlpha);
}
)";

// Widens a line into a strip that turns towards the camera. Each vertex moves by a_Offset world
// units at right angles to both the tangent and the view: tangent (1,0,0) and a camera along
// (0,0,1) give side (0,-1,0). Where the line points straight at the camera the cross product
// vanishes, and the world's up replaces it to avoid dividing by zero.
const char* kRibbonVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Tangent;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in float a_Offset;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec3 toCamera = u_CameraPos.xyz - a_Position;
    vec3 side = cross(a_Tangent, toCamera);
    float len = length(side);
    side = len > 1e-5 ? side / len : vec3(0.0, 1.0, 0.0);
    vec3 wp = a_Position + side * a_Offset;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(wp, 1.0);
}
)";

// One triangle covers the screen with no vertex buffer. IDs 0, 1 and 2 give p = (0,0), (2,0),
// (0,2), hence corners (-1,-1), (3,-1), (-1,3); the part on screen has v_UV from 0 to 1.
const char* kFullscreenVertex = R"(
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kScreenFlashFragment = R"(
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform vec4 _ColorEffect;
uniform float _Transparency;
in highp vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 src = texture(_MainTex, v_UV);
    vec4 mask = texture(_MaskTex, v_UV);
    float a = clamp(_Transparency / 255.0, 0.0, 1.0) * mask.a * _ColorEffect.a;
    o_Color = vec4(mix(src.rgb, _ColorEffect.rgb * mask.rgb, a), 1.0);
}
)";

ShaderPropertyDefault Tex(const char* n) { return {n, PropertyType::Texture, glm::vec4(1.0f), false}; }
// White is the default because the colours are multiplied together, so an unset one changes
// nothing.
ShaderPropertyDefault Col(const char* n, glm::vec4 v = glm::vec4(1.0f)) { return {n, PropertyType::Vector, v, false}; }
ShaderPropertyDefault Flt(const char* n, float v) { return {n, PropertyType::Float, glm::vec4(v, 0, 0, 0), false}; }

std::vector<ShaderPropertyDefault> MeshProperties() {
    return {Tex("_MainTex"),  Tex("_MaskTex"),   Col("_Color"),
            Col("_TintColor"), Flt("_MainAlpha", 1.0f), Col("_EmissionColor", glm::vec4(0, 0, 0, 1)),
            Flt("_Glossiness", 0.3f)};
}

// kLighting goes first, as GLSL needs Light declared before main calls it. Its local lights fade
// with the square of the range left: at half of u_LightPos.w the factor is 0.25. The cone applies
// only when u_LightDir.w is above -1.5; no cosine is below -1, so a lower value can mark a light
// without a cone.
std::string LitVertex() { return std::string(kLighting) + kMeshVertex; }
// The order matters: main uses Highlight and Light from the first piece and BaseColor from the
// second.
std::string LitFragment() { return std::string(kLighting) + kSurface + kLitFragment; }
std::string UnlitFragment() { return std::string(kSurface) + kUnlitFragment; }

}  // namespace

const char* BuiltinShaders::FullscreenVertex() { return kFullscreenVertex; }

const std::shared_ptr<Shader>& BuiltinShaders::Standard() {
    // _SmoothAoOn darkens ambient light by the normal's height: facing up keeps 1.0, sideways
    // 0.725, straight down 0.45.
    static auto s = Shader::Create({"Nova/Standard", LitVertex(), LitFragment(), {"_SmoothAoOn"}, MeshProperties(),
                                    RenderQueue::Geometry, BlendMode::Opaque, true, true, CullMode::Back, true});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::Transparent() {
    // Uses the same sources as Standard, so a change to the lit text reaches both.
    static auto s = Shader::Create({"Nova/Transparent", LitVertex(), LitFragment(), {"_SmoothAoOn"},
                                    MeshProperties(), RenderQueue::Transparent, BlendMode::AlphaBlend, false, true,
                                    CullMode::Back, true});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::Unlit() {
    // The vertex text goes in without kLighting, so this shader must not be built with
    // NOVA_VERTEX_LIGHTING.
    static auto s = Shader::Create({"Nova/Unlit", kMeshVertex, UnlitFragment(), {}, MeshProperties()});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::Particle() {
    static auto s = Shader::Create({"Nova/Particle", kParticleVertex, kParticleFragment, {},
                                    {Tex("_MainTex"), Col("_TintColor"), Flt("_MainAlpha", 1.0f)},
                                    RenderQueue::Transparent, BlendMode::Additive, false, true, CullMode::Off});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::Ribbon() {
    static auto s = Shader::Create({"Nova/Ribbon", kRibbonVertex, kParticleFragment, {},
                                    {Tex("_MainTex"), Col("_TintColor"), Flt("_MainAlpha", 1.0f)},
                                    RenderQueue::Transparent, BlendMode::AlphaBlend, false, true, CullMode::Off});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::Sprite() {
    // Same sources as Unlit, but with culling off a sprite stays visible from behind or when a
    // negative scale mirrors it.
    static auto s = Shader::Create({"Nova/Sprite", kMeshVertex, UnlitFragment(), {}, MeshProperties(),
                                    RenderQueue::Transparent, BlendMode::AlphaBlend, false, true, CullMode::Off});
    return s;
}

const std::shared_ptr<Shader>& BuiltinShaders::ScreenFlash() {
    // Blending is opaque because the fragment shader has already mixed the flash with the source
    // image.
    static auto s = Shader::Create({"Nova/ScreenFlash", kFullscreenVertex, kScreenFlashFragment, {},
                                    {Tex("_MainTex"), Tex("_MaskTex"), Col("_ColorEffect", {1, 0, 0, 1}),
                                     Flt("_Transparency", 0.0f)},
                                    RenderQueue::Overlay, BlendMode::Opaque, false, false, CullMode::Off});
    return s;
}

// Matches the exact name and returns null for an unknown one, so callers have to check. Building
// the list calls all seven accessors, so the first Find creates every shader here. A new shader
// must be added to the list to be found.
std::shared_ptr<Shader> BuiltinShaders::Find(std::string_view name) {
    for (const auto* s : {&Standard(), &Transparent(), &Unlit(), &Particle(), &Ribbon(), &Sprite(), &ScreenFlash()})
        if ((*s)->Name() == name) return *s;
    Log::error("Shader '{}' is not known", name);
    return nullptr;
}

}  // namespace nova
