#include "scenery/moving/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"

namespace nova {

Rotate::Rotate() : rotationVector_(rotationSpeedX, rotationSpeedY, rotationSpeedZ) {}

void Rotate::Reflect(Reflector& r) {
    r("rotationSpeedX", rotationSpeedX);
    r("rotationSpeedY", rotationSpeedY);
    r("rotationSpeedZ", rotationSpeedZ);
}

void Rotate::Update() {
    GetTransform().Rotate(Vec3(rotationSpeedX, rotationSpeedY, rotationSpeedZ) * Time::DeltaTime());
}

}  // namespace nova
