#pragma once
// Sizes a layout group uses for this object instead of its own rectangle.
#include "engine/core/Component.h"

namespace nova {

class LayoutElement : public Component {
public:
    float preferredWidth = -1;   // -1: not set
    float preferredHeight = -1;
    bool ignoreLayout = false;

    void Reflect(Reflector& r) override;
};

}  // namespace nova
