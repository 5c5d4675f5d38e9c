#pragma once
// A meteor that breaks up when anything flies into it: whatever collider
// enters its trigger volume, the meteor is gone (the ship that hit it takes
// its own damage from the meteor's tag).
#include "engine/core/Component.h"
#include "engine/physics/TriggerHandler.h"

namespace nova {

class DestroyMeteor : public Component, public TriggerHandler {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace nova
