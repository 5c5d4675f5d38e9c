#pragma once
// The scale of a root canvas: constant (scaleFactor) or chosen so that a
// reference resolution fits the screen, matching width (0), height (1) or a
// blend in log space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflector.h"

namespace nova {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
        return n;
    }
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    float dynamicPixelsPerUnit = 1;  // glyph sharpness on world-space canvases

    void Reflect(Reflector& r) override;
    float ComputeScale(Vec2 screen) const;
};

}  // namespace nova
