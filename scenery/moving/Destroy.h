#pragma once
// Removes its object a set time (game seconds) after the object's first frame.
#include "engine/core/Component.h"

namespace nova {

class Destroy : public Component {
public:
    float destroyTime = 3;

    void Reflect(Reflector& r) override;
    void Start() override;
};

}  // namespace nova
