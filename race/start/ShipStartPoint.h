#pragma once
// The pulsing ring under a ship until the race starts: it grows from nothing
// to finalScale and fades its "_TintColor" to transparent black over one
// second, again and again, and removes itself once the countdown is done.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace nova {

class MeshRenderer;

class ShipStartPoint : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    Color defaultColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};
    int tintColorRef = 0;
    Vec3 initialScale{0.0f};
    Vec3 finalScale{0.2f, 0.0f, 0.2f};

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    // Ends when the race has started (the ring is destroyed then) or with the object.
    Routine PulseWave();
    void SetTint(const Color& c);
};

}  // namespace nova
