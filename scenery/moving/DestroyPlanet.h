#pragma once
// A planet left out on OpenGL ES 2 devices: it destroys itself at creation.
// The renderer asks for ES 3.0, so in this game the device is never ES 2;
// `gles2Device` says what the device is and tests set it.
#include "engine/core/Component.h"

namespace nova {

class DestroyPlanet : public Component {
public:
    static inline bool gles2Device = false;
    void Awake() override;
};

}  // namespace nova
