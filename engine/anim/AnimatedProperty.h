#pragma once
// What a clip curve drives on its target object.
#include <optional>
#include <string_view>

namespace nova {

enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,              // local position
    AnchoredPositionX, AnchoredPositionY,         // rect transforms
    SizeDeltaX, SizeDeltaY,
    ScaleX, ScaleY, ScaleZ,                       // local scale
    RotationX, RotationY, RotationZ,              // local Euler angles, degrees
    ColorR, ColorG, ColorB, ColorA,               // the graphic's colour
    Alpha,                                        // canvas group alpha, else colour alpha
    FillAmount,                                   // images
    Active,                                       // object active flag (value >= 0.5)
    Enabled,                                      // component enabled flag (value >= 0.5)
};

// "position.x", "anchoredPosition.y", "color.a", "alpha", "active", ...
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
const char* AnimatedPropertyName(AnimatedProperty p);
bool IsFlagProperty(AnimatedProperty p);

}  // namespace nova
