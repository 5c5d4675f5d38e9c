#pragma once
// Flies the sample's ship down the road with a gentle sway and bank, and keeps
// the chase camera behind it. Wraps back to the start of the road.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"

namespace nova {

class GameObject;

class SampleShipDriver : public Component {
public:
    float speed = 18.0f;
    float roadLength = 600.0f;
    Ref<GameObject> chaseCamera;

    void Update() override;
    void Reflect(Reflector& r) override {
        r("speed", speed);
        r("roadLength", roadLength);
        r("chaseCamera", chaseCamera);
    }

private:
    float z_ = 0.0f;
    float t_ = 0.0f;
};

}  // namespace nova
