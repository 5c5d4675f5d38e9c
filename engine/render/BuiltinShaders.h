#pragma once
// The shaders that ship with the renderer, found by name:
//   "Nova/Standard"    lit (directional, spot and point lights, ambient), "_MainTex", "_MaskTex",
//                      "_Color", "_TintColor", "_MainAlpha", "_EmissionColor", "_Glossiness";
//                      keyword "_SmoothAoOn" darkens downward-facing ambient.
//   "Nova/Transparent" the same, alpha blended in the transparent queue.
//   "Nova/Unlit"       texture x colours, no lighting (overlays, minimap, glow shells).
//   "Nova/Particle"    camera-facing particles; additive by default.
//   "Nova/Ribbon"      camera-facing strips for trails and lines.
//   "Nova/Sprite"      sprites and billboards, alpha blended.
//   "Nova/ScreenFlash" a full-screen image effect: "_ColorEffect" through "_MaskTex",
//                      opacity "_Transparency" / 255.
#include "engine/render/Shader.h"

#include <memory>
#include <string_view>

namespace nova {

class BuiltinShaders {
public:
    static std::shared_ptr<Shader> Find(std::string_view name);  // null (logged) when unknown
    static const std::shared_ptr<Shader>& Standard();
    static const std::shared_ptr<Shader>& Transparent();
    static const std::shared_ptr<Shader>& Unlit();
    static const std::shared_ptr<Shader>& Particle();
    static const std::shared_ptr<Shader>& Ribbon();
    static const std::shared_ptr<Shader>& Sprite();
    static const std::shared_ptr<Shader>& ScreenFlash();
    // The vertex stage of every full-screen pass: v_UV over the target.
    static const char* FullscreenVertex();
};

}  // namespace nova
