#pragma once
// Constant rotation in degrees per second about the object's own axes. In a
// run nobody watches (RenderSystem::Unwatched) an object that nothing below it
// lets meet other things or be heard (no collider, no sound source) does not
// turn: its pose shows and matters for nothing else.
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
    bool looked_ = false;   // whether resting_ has been decided
    bool resting_ = false;  // a decoration nobody watches: it keeps its pose
};

}  // namespace nova
