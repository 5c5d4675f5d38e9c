/*
 * Registers the light with the render system while it is enabled and, on request, turns its fields
 * and transform into a RenderLight.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace nova {

void Light::OnEnable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Add(this);
}

void Light::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Light::Reflect(Reflector& r) {
    r("lightType", type);  // "type" names the component in scene files
    r("color", color);
    r("intensity", intensity);
    r("range", range);
    r("spotAngle", spotAngle);
}

RenderLight Light::BuildLight() const {
    RenderLight l;
    l.type = type;
    l.position = GetTransform().Position();
    l.direction = GetTransform().Forward();
    l.color = {color.r, color.g, color.b};
    // The limits apply to the copy, so the component keeps its values as set: intensity -2 builds
    // as 0, and spotAngle 200 as 179.
    l.intensity = std::max(0.0f, intensity);
    l.range = std::max(0.0f, range);
    l.spotAngle = std::clamp(spotAngle, 1.0f, 179.0f);
    l.cullingMask = cullingMask;
    return l;
}

}  // namespace nova
