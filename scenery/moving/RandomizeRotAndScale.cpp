/*
 * Rescales and rolls its object on each OnEnable. Awake must come first, as it stores the size the
 * random factor multiplies.
 */
#include "scenery/moving/RandomizeRotAndScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"

namespace nova {

void RandomizeRotAndScale::Reflect(Reflector& r) {
    r("RandomScale", RandomScale);
    r("RandomRotation", RandomRotation);
    r("MinScale", MinScale);
    r("MaxScale", MaxScale);
    r("MinRotation", MinRotation);
    r("MaxRotaion", MaxRotaion);
}

void RandomizeRotAndScale::Awake() { defaultScale_ = GetTransform().LocalScale(); }

void RandomizeRotAndScale::OnEnable() {
    Transform& t = GetTransform();
    // Starting from the stored size keeps factors from piling up: size 2 with factor 1.5 gives 3,
    // whatever the last draw was.
    if (RandomScale) t.SetLocalScale(defaultScale_ * Random::Range(MinScale, MaxScale));
    if (RandomRotation) t.Rotate({0, 0, Random::Range(MinRotation, MaxRotaion)});
}

}  // namespace nova
