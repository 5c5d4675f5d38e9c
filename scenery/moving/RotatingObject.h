#pragma once
// The menu's displayed ship, turned and lifted by a finger: a horizontal drag
// over it turns it about its own up axis, a vertical one moves it along that
// axis (against the drag), within 0.33 below and 0.66 above where it started.
// Only while the menu camera rests (ShowcaseCamera).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

class RotatingObject : public Component {
public:
    float sensitivityRot = 0.6f;     // degrees per pixel of horizontal drag
    float sensitivitTrans = 0.05f;   // metres per pixel of vertical drag

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // Turns and lifts by one frame's drag of `delta` pixels.
    void Drag(const Vec2& delta);

private:
    static constexpr float kMaxDeltaPosY = 0.33f;
    Vec3 initialPos_{0.0f};
};

}  // namespace nova
