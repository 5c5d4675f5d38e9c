#pragma once
// A blast at a point: the explosion template (loaded once per name) through
// the race director's explosion effect (sound and camera shake), or on its
// own without a director.
#include "engine/core/Math.h"

#include <string>

namespace nova {

class GameObject;

namespace Explosions {

void At(const std::string& templateName, const Vec3& position, float destroyTime, float shakePower, float radius,
        GameObject* parent);

}  // namespace Explosions
}  // namespace nova
