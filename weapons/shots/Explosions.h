#pragma once
// A blast at a point: the explosion template taken from the scene's shot pool
// (built once, then used again), with the race director's explosion sound and
// camera shake, and back to the pool after `destroyTime`.
#include "engine/core/Math.h"

#include <string>

namespace nova {

class GameObject;

namespace Explosions {

void At(const std::string& templateName, const Vec3& position, float destroyTime, float shakePower, float radius,
        GameObject* parent);

}  // namespace Explosions
}  // namespace nova
