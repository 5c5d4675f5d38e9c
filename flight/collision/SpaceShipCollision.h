#pragma once
// The player ship's contacts with the world. Hull damage comes in units of a
// 250th of the full health: every physics step along a side wall or with the
// hull on the road one unit, against a computer ship half a unit, an obstacle
// 50 units (once for a solid one, every step inside a trigger one), a meteor
// 5000; walls, ships and obstacles shake the camera. Shots reach the ship
// through its shot contacts (enemy/collision/PlayerShotHits). While the ship rubs along a side
// wall, an obstacle or a computer ship its body's rotation is frozen and the
// flight model yaws by direct rotation (scraping mode), so it slides along
// without being spun; the hull touching the road ends that and levels the
// roll. Entering the volume under the track ("TrackBoundary") puts the ship
// back at its last checkpoint, and a boost region ("BoostRegion") starts a
// boost: a 0.5 s kick, a push of `boostFinishTime` seconds with the boost
// trails shown, the camera shaking and the boost sound, then the trails fade.
//
// Our addition: a ship that has come to rest where it cannot drive on (nose up
// on a wall top or an obstacle, on its back, or simply not moving) is put back
// at its last checkpoint the same way, once the countdown is over and while the
// race runs. The limits are conservative so a ship that is only slow (a tight
// turn, a bump) is never moved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/TriggerHandler.h"
#include "flight/collision/ShipBoost.h"
#include "flight/collision/ShipContactRules.h"

#include <string_view>

namespace nova {

class AudioSource;
class CheckPointScript;
class GameObject;
class MeshEffectScript;
class PlayerDamageReceiver;
class Rigidbody;
class SpaceShipController;

class SpaceShipCollision : public Component, public CollisionHandler, public TriggerHandler {
public:
    SpaceShipController* spaceShipController = nullptr;
    Rigidbody* rb = nullptr;
    CheckPointScript* checkPointScript = nullptr;
    float standartCollisionShakePower = 0.45f;
    float boostFinishTime = 3.5f;           // seconds of push after the kick
    Ref<GameObject> boostTrailerContainer;  // parent of the boost trails, shown while boosting

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    Routine BoostTime();

    bool Scraping() const { return scraping_; }
    int Recoveries() const { return recoveries_; }
    int Boosters() const { return boosters_; }
    int MeteorHits() const { return meteorHits_; }
    static constexpr float kMeteorDamage = 5000.0f;
    static constexpr float kMeteorFlash = 0.5f;
    static constexpr float kObstacleUnits = 50.0f;
    bool Boosting() const { return boost_.Active(); }
    float BoostKick() const { return boost_.Kick(); }
    const ShipBoost& Boost() const { return boost_; }
    // Puts the ship back at its last checkpoint, at rest and in normal mode.
    void ReturnToTrack();

private:
    void HitMeteor();
    float SideWallsDamage() const;
    void Damage(float amount, float flashPower, std::string_view cause);
    void Shake(float amount);
    void StartBoostEffect();
    void EndBoostEffect();
    void EnterScraping();
    void LeaveScraping();
    void LevelRoll();
    bool RaceFinished() const;
    bool PlayerDead() const;
    void StartBoost();
    void EndBoost();
    bool scraping_ = false;
    PlayerDamageReceiver* health_ = nullptr;
    ShipBoost boost_;
    AudioSource* boostSource_ = nullptr;
    RoutineHandle boostRoutine_;
    Ref<MeshEffectScript> boostEffect_;
    int boosters_ = 0;
    int meteorHits_ = 0;
    ShipContactRules::TrackReturn returned_;
    ShipContactRules::StuckWatch watch_;  // stuck recovery (its limits are fields of this component)
    int recoveries_ = 0;
};

}  // namespace nova
