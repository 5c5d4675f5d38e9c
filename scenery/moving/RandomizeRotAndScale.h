#pragma once
// Gives its object a random size and roll every time it is switched on: the
// size as a factor of the size it was made with, the roll added to the
// current one (so switching it on again rolls it further).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

class RandomizeRotAndScale : public Component {
public:
    bool RandomScale = true, RandomRotation = true;
    float MinScale = 1, MaxScale = 1;
    float MinRotation = 0, MaxRotaion = 360;  // degrees about the object's own z axis

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

private:
    Vec3 defaultScale_{1.0f};
};

}  // namespace nova
