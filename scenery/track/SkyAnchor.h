#pragma once
// Keeps its object centred on the camera that draws the scene, so the far
// scenery below it (planets) stays at a fixed direction and size, like the
// sky, and always within the camera's far clipping distance.
#include "engine/core/Component.h"

namespace nova {

class SkyAnchor : public Component {
public:
    void LateUpdate() override;
};

}  // namespace nova
