#pragma once
// The look of a meteor: a lumpy rock of unit radius (the object's scale sizes
// it), one of a few shapes shared by every meteor so a field draws in a few
// instanced calls.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nova {

class MeteorRock : public Component {
public:
    static constexpr int kShapes = 4;

    int shape = -1;  // 0 .. kShapes - 1; -1 picks one at random
    Color color{0.45f, 0.38f, 0.33f, 1};

    void Reflect(Reflector& r) override;
    void Awake() override;
};

}  // namespace nova
