#pragma once
// Shader property names ("_MainTex", "_TintColor", ...) interned to small
// integers so materials and programs look them up without string compares.
#include <string>
#include <string_view>

namespace nova {

class ShaderProperty {
public:
    static int Id(std::string_view name);
    static const std::string& Name(int id);
    static int Count();

    // Names the built-in shaders understand.
    static int MainTex();
    static int MaskTex();
    static int MainAlpha();
    static int TintColor();
    static int Color();
    static int ColorEffect();
    static int Transparency();
    static int EmissionColor();
    static int Glossiness();
};

}  // namespace nova
