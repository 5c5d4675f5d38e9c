#pragma once
// A light on a scene object: directional lights shine along the object's
// forward axis; spot lights from its position along it, within `range` and a
// cone of `spotAngle` degrees; point lights in all directions within `range`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"
#include "engine/render/RenderLight.h"

namespace nova {

template <>
struct EnumNames<LightType> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Directional", "Point", "Spot"};
        return names;
    }
};

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    std::uint32_t cullingMask = 0xffffffffu;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    RenderLight BuildLight() const;
};

}  // namespace nova
