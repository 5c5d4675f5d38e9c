#pragma once
// Constant rotation in degrees per second about the object's own axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

class Rotate : public Component {
public:
    float rotationSpeedX = 90, rotationSpeedY = 0, rotationSpeedZ = 0;  // degrees per second

    Rotate();
    void Reflect(Reflector& r) override;
    void Update() override;

private:
    Vec3 rotationVector_;  // the speeds as constructed (kept for the record, unused)
};

}  // namespace nova
