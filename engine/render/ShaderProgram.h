#pragma once
// One compiled and linked GL program (a shader with one set of keywords).
#include "engine/render/Gl.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class ShaderProgram {
public:
    struct Uniform {
        int property = -1;    // ShaderProperty id
        GLint location = -1;
        GLenum type = 0;
        bool isScaleOffset = false;  // "<texture>_ST": xy scale, zw offset
        int unit = -1;               // samplers: texture unit
    };

    // Compiles "#version 300 es" sources with the common prelude and `defines`
    // ("#define X 1" lines). Returns null and logs the compiler output on failure.
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const std::string& vertex,
                                                const std::string& fragment, const std::string& defines);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Id() const { return id_; }
    const std::vector<Uniform>& MaterialUniforms() const { return uniforms_; }
    GLint Location(const char* name) const { return glGetUniformLocation(id_, name); }
    std::uint32_t Serial() const { return serial_; }

    // The per-camera block every program shares, at binding point 0.
    static constexpr GLuint kFrameBlockBinding = 0;
    static const char* Prelude();
    // Fragment shaders default to mediump (a phone GPU's cheap half floats). A
    // CPU rasteriser computes in 32 bits and pays for every conversion (Mesa's
    // llvmpipe ran the lit shader three times slower), so it is told highp.
    static void SetMediumPrecisionFragments(bool on);

private:
    ShaderProgram() = default;
    void Introspect();
    GLuint id_ = 0;
    std::uint32_t serial_ = 0;
    std::vector<Uniform> uniforms_;
};

}  // namespace nova
