#pragma once
// Scrolls the main texture of the renderer on the same object along v (the
// road's travel direction), `speed` repeats per second of game time.
#include "engine/core/Component.h"

namespace nova {

class ScrollingTexture : public Component {
public:
    float speed = 0.5f;

    void Reflect(Reflector& r) override;
    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace nova
