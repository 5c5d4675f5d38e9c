#pragma once
// A slowly turning planet: a few degrees about its own axes every frame.
#include "engine/core/Component.h"

namespace nova {

class PlanetRotation : public Component {
public:
    float rotationAngle_X = 0.2f, rotationAngle_Y = 0.2f, rotationAngle_Z = 0.2f;  // degrees per frame

    void Reflect(Reflector& r) override;
    void Update() override;
};

}  // namespace nova
