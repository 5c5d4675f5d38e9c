#pragma once
// On every guided missile: its guidance and its end. A launched missile drops
// from its launcher, flies ballistic until it is armed, then locks onto the
// nearest ship still racing within 50 m that does not fly against it and homes in, speeding
// up to 55 m/s (twice as fast without a target). Each missile keeps its own
// target and speed, so two missiles from one launcher never share a guidance.
// It explodes on the first contact other than a bullet (15 bullets shoot it
// down), never on its own ship, and by itself after `lifeSeconds`. While it
// homes on the player's ship it counts once in the director's missile warning,
// and a computer ship's missile coming at the player from behind leads its aim.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerHandler.h"

#include <string>
#include <vector>

namespace nova {

class CapsuleCollider;
class Collider;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Shot;
class AudioSource;

class DestroyGuidedMissile : public Component, public TriggerHandler {
public:
    std::string explosionPrefab = "Weapons/MissileExplosion";
    float destroyTime = 1;
    std::vector<Ref<ParticleSystem>> delayedParticles;  // the smoke trail: stops emitting, stays to fade
    float startingHealth = 30;
    float currentHealth = 30;
    float turn = 30;              // degrees per physics step toward a target behind at lock-on
    float maxSpeed = 55;
    float searchRadius = 50;
    float lifeSeconds = 10;
    float smokeSeconds = 2;       // how long the trail lingers after the blast

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // Launched by `ship` from a launcher facing `forward` at the given speed floor.
    void Launch(GameObject& ship, float minSpeed, const Vec3& launcherForward);
    // Arms the guidance: looks for a target (none: flies straight, faster).
    void StartHoming(const Vec3& launcherPosition, const Vec3& launcherForward);
    // Opens the capsule: from now on a contact explodes the missile.
    void Arm();
    void DestroyMissile(Collider* hit);

    bool Flying() const { return flying_; }
    bool Homing() const { return homing_; }
    bool TargetBack() const { return targetBack_; }
    GameObject* Target() const { return target_.Get(); }
    float Speed() const { return speed_; }
    int LaunchNumber() const { return launch_; }
    // The missiles switched on now (a disabled one is not listed), for a
    // look at what is homing on a ship without walking the scene.
    static const std::vector<Ref<DestroyGuidedMissile>>& Enabled();

private:
    void SearchEnemy(const GameObject* lastTarget, const Vec3& from, const Vec3& forward);
    void Move();
    void Steer();
    bool Candidate(GameObject& ship) const;
    static Collider* RacingCollider(GameObject& ship);
    void WarnPlayer(bool on);

    Shot* shot_ = nullptr;
    Rigidbody* body_ = nullptr;
    CapsuleCollider* capsule_ = nullptr;
    AudioSource* source_ = nullptr;
    std::vector<ParticleSystem*> particles_;
    std::vector<Renderer*> renderers_;  // switched off at the blast, on again when the missile is fired anew
    Ref<GameObject> target_;
    Ref<Collider> targetCollider_;
    float minSpeed_ = 30;
    float speed_ = 30;
    float extraSpeedFactor_ = 1;
    float age_ = 0;
    bool flying_ = false;
    bool homing_ = false;
    bool targetBack_ = false;
    bool targetDetected_ = true;
    bool warning_ = false;  // counted in the player's missile warning
    bool predict_ = false;  // a computer ship's missile on the player: lead aiming
    Vec3 targetLast_{0.0f};  // the target's place one physics step ago
    int launch_ = 0;
};

}  // namespace nova
