/*
 * Turns vertex and fragment sources into a linked GL program and lists the material uniforms it
 * exposes. Build puts the version line, the defines, a default precision and the shared Frame
 * block in front of each stage, compiles and links them, and then Introspect ties the block to its
 * binding point and gives samplers their texture units. A failure at compile or link logs the GL
 * message, frees what was created and gives null, so a ShaderProgram that exists has linked.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"
#include "engine/render/PassProfile.h"
#include "engine/render/ShaderProperty.h"

#include <atomic>

namespace nova {

// The frame block is shared by both stages, so its members say their precision;
// fragment shaders default to mediump (colours, normals, texture look-ups) and
// name highp where they need it (world positions, screen coordinates).
const char* ShaderProgram::Prelude() {
    // All members are vec4, mat4 or arrays of them, so std140 adds no padding: the four matrices
    // fill bytes 0 to 255, u_CameraPos starts at 256 and the block ends at 576. A buffer bound
    // here must keep this order.
    return R"(layout(std140) uniform Frame {
    highp mat4 u_View;
    highp mat4 u_Proj;
    highp mat4 u_ViewProj;
    highp mat4 u_InvViewProj;
    highp vec4 u_CameraPos;      // xyz, w = time in seconds
    highp vec4 u_Ambient;        // rgb, already multiplied by the intensity
    highp vec4 u_DirLightDir[2]; // xyz towards the light
    highp vec4 u_DirLightColor[2];
    highp vec4 u_LightPos[4];    // xyz, w = range
    highp vec4 u_LightDir[4];    // xyz spot axis, w = cos of the outer half angle (-2 for point lights)
    highp vec4 u_LightColor[4];  // rgb, w = cos of the inner half angle
    highp vec4 u_Counts;         // x directional lights, y local lights
    highp vec4 u_ScreenParams;   // width, height, 1/width, 1/height
};
)";
}

namespace {
// Read only inside Build, so a change leaves programs that are already built as they were.
bool gMediumFragments = true;

// With fragment counting on (PassProfile), the shader still runs (so discards
// and depth behave as drawn) but writes one count step in place of its colour.
std::string CountingFragment(const std::string& fragment) {
    // The match is on the exact text: a shader that declares its output another way, say with a
    // precision qualifier, comes back unchanged.
    if (!PassProfile::Get().Counting() || fragment.find("out vec4 o_Color") == std::string::npos) return fragment;
    return "#define main ShadeForCount\n" + fragment +
           "\n#undef main\nvoid main() { ShadeForCount(); o_Color = vec4(1.0 / 255.0); }\n";
}

// Gives 0 on failure, which GL never uses as a shader name; otherwise the caller must delete the
// shader.
GLuint Compile(GLenum type, const std::string& name, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("Shader '{}': {} stage does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

void ShaderProgram::SetMediumPrecisionFragments(bool on) { gMediumFragments = on; }

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const std::string& vertex,
                                                    const std::string& fragment, const std::string& defines) {
    // GLSL ES wants #version on the very first line, so the defines can only follow it.
    const std::string version = std::string("#version 300 es\n") + defines;
    const std::string vertexHead = version + "precision highp float;\nprecision highp int;\n" + Prelude();
    const std::string fragmentHead = version +
                                     (gMediumFragments ? "precision mediump float;\nprecision mediump int;\n"
                                                       : "precision highp float;\nprecision highp int;\n") +
                                     Prelude();
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexHead + vertex);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, name, fragmentHead + CountingFragment(fragment)) : 0;
    if (!vs || !fs) {
        // The fragment stage is not tried when the vertex stage fails, so only vs can be left over
        // here.
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // GL only marks attached shaders for deletion; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog, sizeof log, nullptr, log);
        Log::error("Shader '{}': does not link: {}", name, log);
        glDeleteProgram(prog);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    p->id_ = prog;
    // GL may reuse the number of a deleted program, so the serial tells two programs apart where
    // id_ can't. It starts at 1, leaving 0 for "none yet".
    static std::atomic<std::uint32_t> serial{1};
    p->serial_ = serial++;
    p->Introspect();
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (id_) {
        Gpu().ForgetProgram(id_);
        glDeleteProgram(id_);
    }
}

void ShaderProgram::Introspect() {
    GLuint block = glGetUniformBlockIndex(id_, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, kFrameBlockBinding);
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use, so this one has to be current before the
    // loop.
    Gpu().UseProgram(id_);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char nameBuf[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof nameBuf, &len, &size, &type, nameBuf);
        std::string uname(nameBuf, static_cast<std::size_t>(len));
        if (uname.empty() || uname[0] != '_') continue;  // material properties start with '_'
        GLint loc = glGetUniformLocation(id_, uname.c_str());
        if (loc < 0) continue;
        Uniform u;
        u.location = loc;
        u.type = type;
        // "_MainTex_ST" is filed under the id of "_MainTex", so texture and scale-offset share one
        // property and isScaleOffset tells them apart.
        if (uname.size() > 3 && uname.compare(uname.size() - 3, 3, "_ST") == 0) {
            u.isScaleOffset = true;
            u.property = ShaderProperty::Id(uname.substr(0, uname.size() - 3));
        } else {
            u.property = ShaderProperty::Id(uname);
        }
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            // Units count up from 0 in the order GL lists the samplers and stop below the scratch
            // unit, which stays free for work such as the sky bake.
            if (nextUnit >= GpuState::kScratchUnit) {
                Log::error("Shader: more than {} textures; '{}' is not bound", int(GpuState::kScratchUnit), uname);
                continue;
            }
            u.unit = nextUnit++;
            glUniform1i(loc, u.unit);
        }
        uniforms_.push_back(u);
    }
}

}  // namespace nova
