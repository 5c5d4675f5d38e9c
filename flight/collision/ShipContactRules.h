#pragma once
// Contact handling that the player's ship and the computer ships share: the
// roll stabiliser used while the hull scrapes the road, and putting a ship
// back on the track at its last checkpoint.
#include "engine/core/Math.h"

#include <string_view>

namespace nova {

class CheckPointScript;
class GameObject;
class Reflector;
class SpaceShipController;
class Rigidbody;
class Transform;

namespace ShipContactRules {

// Levels the ship's roll about its forward axis: the up axis the ship will
// have shortly (turned by |w| × 0.15 s about the angular velocity w) crossed
// with the world up, projected onto the nose, times 4, as a torque.
void LevelRoll(Rigidbody& rb, const Transform& ship);

// The director puts the ship at its last checkpoint, on the road; the body
// leaves at `speed` m/s along its new nose, without spin.
void PutBackOnTrack(CheckPointScript& tracker, Rigidbody* rb, float speed);

// A dead ship's wreck: the body frozen, its colliders (`colliders`, the
// "Colliders" object) and its engine flame off, yawed by physics.
void FreezeWreck(Rigidbody* rb, GameObject* colliders, SpaceShipController* flight);
// The wreck comes back: the body free, colliders and flame on, and put back
// on the road at 40 % of its top speed (so the hover thrusters take hold at once).
void ReviveWreck(Rigidbody* rb, GameObject* colliders, SpaceShipController* flight, CheckPointScript* tracker);

// Remembers the physics step a ship was last put back in: a ship falling
// through two boundary volumes at once (they overlap where they meet) enters
// both in one step, and is put back once.
struct TrackReturn {
    long long step = -1;
    bool DoneThisStep() const;
    void Done();
};

// Notices a ship that has come to rest where it cannot drive on: slower than
// `stuckSpeed` for `stuckSeconds`, or on its back (up.y < 0) for
// `upsideDownSeconds`. A velocity or position that is not finite counts at once.
struct StuckWatch {
    float stuckSeconds = 3.0f;
    float stuckSpeed = 2.0f;
    float upsideDownSeconds = 1.5f;
    float slowFor = 0;
    float invertedFor = 0;

    // One physics step; true when the ship should be put back.
    bool Update(const Vec3& velocity, const Vec3& position, const Vec3& up, float dt);
    // The same for a ship's body, saying so in the log (as `who`) when it is stuck.
    bool Check(const Rigidbody& rb, const Transform& ship, std::string_view who);
    void Reset() { slowFor = invertedFor = 0; }
    // The three limits as a component's fields.
    void Reflect(Reflector& r);
};

}  // namespace ShipContactRules
}  // namespace nova
