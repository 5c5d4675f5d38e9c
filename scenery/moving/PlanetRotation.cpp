/*
 * Turns its object by the three angles on each Update without scaling by frame time, so the
 * default 0.2 makes 12 degrees per second at 60 frames.
 */
#include "scenery/moving/PlanetRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"

namespace nova {

void PlanetRotation::Reflect(Reflector& r) {
    r("rotationAngle_X", rotationAngle_X);
    r("rotationAngle_Y", rotationAngle_Y);
    r("rotationAngle_Z", rotationAngle_Z);
}

void PlanetRotation::Update() { GetTransform().Rotate({rotationAngle_X, rotationAngle_Y, rotationAngle_Z}); }

}  // namespace nova
