/*
 * Translates animated properties to the names used in clip data and back, through one table that
 * both directions scan from the start. A property added to the enum needs a row here and a larger
 * array size; without the row its name fails to parse and the reverse lookup gives "?".
 */
#include "engine/anim/AnimatedProperty.h"

#include <array>
#include <utility>

namespace nova {

namespace {
constexpr std::array<std::pair<AnimatedProperty, const char*>, 21> Names{{
    {AnimatedProperty::PositionX, "position.x"},
    {AnimatedProperty::PositionY, "position.y"},
    {AnimatedProperty::PositionZ, "position.z"},
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatedProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatedProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatedProperty::ScaleX, "scale.x"},
    {AnimatedProperty::ScaleY, "scale.y"},
    {AnimatedProperty::ScaleZ, "scale.z"},
    {AnimatedProperty::RotationX, "rotation.x"},
    {AnimatedProperty::RotationY, "rotation.y"},
    {AnimatedProperty::RotationZ, "rotation.z"},
    {AnimatedProperty::ColorR, "color.r"},
    {AnimatedProperty::ColorG, "color.g"},
    {AnimatedProperty::ColorB, "color.b"},
    {AnimatedProperty::ColorA, "color.a"},
    {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::FillAmount, "fillAmount"},
    {AnimatedProperty::Active, "active"},
    {AnimatedProperty::Enabled, "enabled"},
}};
}  // namespace

// The match is exact and case-sensitive: "Position.x" gives nullopt, which the clip reader logs
// before it skips the curve.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    for (const auto& [p, n] : Names)
        if (name == n) return p;
    return std::nullopt;
}

const char* AnimatedPropertyName(AnimatedProperty p) {
    for (const auto& [q, n] : Names)
        if (p == q) return n;
    return "?";
}

// The clip reader forces these two to constant interpolation, as an on/off switch has no use for
// values between its keys.
bool IsFlagProperty(AnimatedProperty p) { return p == AnimatedProperty::Active || p == AnimatedProperty::Enabled; }

}  // namespace nova
