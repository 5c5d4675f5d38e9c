#pragma once
// On every bullet: the bullet ends on whatever it touches, with an impact
// flash and a hit sound that stay with what was hit. A bullet moves 1.5 to 2 m
// per physics step, more than a thin wall or a crossing ship is thick, so
// besides its trigger it casts a ray along the way it came each step; what the
// ray meets is touched as if the trigger had met it. Its own ship is never
// touched, and a bullet that meets nothing ends after `lifeSeconds`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/TriggerHandler.h"

#include <cstdint>
#include <string>

namespace nova {

class Collider;
class Rigidbody;
class Shot;
class TrailRenderer;

class DontGoThroughThings : public Component, public TriggerHandler {
public:
    std::string bulletImpulseImpact = "Weapons/BulletImpact";  // impact flash with the hit sound
    float particleDestroyTime = 1;
    float lifeSeconds = 3;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // Fired from `position` (the ray starts there on the next step).
    void Launched(const Vec3& position);
    void DestroyBullet(Collider& target);

private:
    bool Own(const Collider& c) const;
    void Touch(Collider& target);

    Shot* shot_ = nullptr;
    Rigidbody* body_ = nullptr;
    Collider* trigger_ = nullptr;
    TrailRenderer* streak_ = nullptr;
    Vec3 last_{0.0f};
    float age_ = 0;
    bool done_ = false;
    std::uint32_t mask_ = 0;
};

}  // namespace nova
