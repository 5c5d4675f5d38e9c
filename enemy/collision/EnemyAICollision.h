#pragma once
// What a computer ship does with everything it touches. Walls, obstacles and
// other ships freeze the body's rotation (the flight model then yaws directly,
// so the ship slides along instead of being spun), cost health, and make the
// ship steer away for a second; the hull on the road frees the rotation again
// and levels the roll. Shots and meteors cost health, a boost region starts a
// boost, and the volume under the track puts the ship back at its last
// checkpoint. A ship that has finished its race ignores contacts.
//
// Our addition: a ship that has come to rest where it cannot drive on is put
// back at its last checkpoint (see StuckRecovery below).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/TriggerHandler.h"
#include "flight/collision/ShipBoost.h"
#include "flight/collision/ShipContactRules.h"
#include "state/config/Weapon.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nova {

class CheckPointScript;
class EnemyAIControl;
class EnemyAIHealth;
class Rigidbody;
class SpaceShipController;

class EnemyAICollision : public Component, public CollisionHandler, public TriggerHandler {
public:
    EnemyAIControl* enemy = nullptr;
    Ref<GameObject> boostTrailerContainer;  // parent of the boost trails, shown while boosting
    float boostFinishTime = 3.5f;           // seconds of main boost after the kick

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    Routine BoostTime();

    // Read-outs for the race tools and tests.
    float SideWallsDamage() const { return sideWallsDamage_; }
    float SideWallsAvoidSens() const { return sideWallsAvoidSens_; }
    float ResetCounter() const { return resetCounter_; }
    int Boosters() const { return boosters_; }
    bool RotationFrozen() const { return frozen_; }
    bool Boosting() const { return boost_.Active(); }
    float BoostKick() const { return boost_.Kick(); }
    float DesiredVelocity() const { return desiredVelocity_; }
    int Recoveries() const { return recoveries_; }

    // Puts the ship back at its last checkpoint (obstacle timeout, the volume
    // under the track, a ship at rest).
    void ReturnToTrack();

private:
    void Freeze();
    void Free();
    void Avoid(const Vec3& from, float sensivity);
    void Damage(float amount, std::string_view whoKill);
    bool Finished() const;
    bool Dead() const;
    void ShotHit(const Collider& shot, Weapon weapon, int levelsToModel);
    void EndBoost();

    Rigidbody* rb_ = nullptr;
    SpaceShipController* flight_ = nullptr;
    EnemyAIHealth* health_ = nullptr;
    CheckPointScript* checkPointScript_ = nullptr;
    float desiredVelocity_ = 0;
    float sideWallsDamage_ = 0;
    float resetCounter_ = 0;
    float sideWallsAvoidSens_ = 4;
    int boosters_ = 0;
    ShipBoost boost_;
    std::uint32_t sideWallsMask_ = 0;
    bool frozen_ = false;
    RoutineHandle boostRoutine_;
    ShipContactRules::StuckWatch watch_;
    ShipContactRules::TrackReturn returned_;  // stuck recovery, ours (its limits are fields of this component)
    int recoveries_ = 0;
};

}  // namespace nova
