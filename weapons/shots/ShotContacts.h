#pragma once
// On a shot that stays (a beam): counts the ships it begins to touch as hits
// of its weapon for the weapon statistics (the damage itself is the ship's).
#include "engine/core/Component.h"
#include "engine/physics/TriggerHandler.h"

namespace nova {

class Shot;

class ShotContacts : public Component, public TriggerHandler {
public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Shot* shot_ = nullptr;
};

}  // namespace nova
