#pragma once
// The boost a boost region gives a ship, the same for the player's ship and
// the computer ships: a kick of 0.5 s along the nose (an acceleration of a
// fifth of the top speed, whatever the mass), a push for `pushSeconds` (a
// force of the top speed / 1.4), and the boost trails -- every trail renderer
// under one container -- shown at their authored length from the kick on and
// shrunk to nothing over 1.5 s after the push. Death ends it at once.
//
// The ship's collisions own one and drive it from their boost routine, one
// physics step at a time:
//
//   boost_.Begin(desiredVelocity, boostFinishTime);
//   while (boost_.Step(rb, GetTransform(), Dead())) co_await WaitPhysicsStep();
//   boost_.End();
#include "engine/core/Object.h"

#include <vector>

namespace nova {

class GameObject;
class Rigidbody;
class TrailRenderer;
class Transform;

class ShipBoost {
public:
    // Finds the trails under `container` (which is hidden until a boost).
    void SetUp(GameObject* container);
    // Starts over from the kick, the trails shown.
    void Begin(float desiredVelocity, float pushSeconds);
    // One physics step; false once the boost is over or `dead` cut it short.
    bool Step(Rigidbody* rb, const Transform& ship, bool dead);
    // The trails back at their length and hidden.
    void End();

    bool Active() const { return active_; }
    float Kick() const { return kick_; }
    float InitialTrailTime() const { return initialTime_; }
    int TrailCount() const { return static_cast<int>(trails_.size()); }

private:
    enum class Phase { Kick, Push, Fade };
    Ref<GameObject> container_;
    std::vector<TrailRenderer*> trails_;
    float initialTime_ = 0;
    Phase phase_ = Phase::Kick;
    float desiredVelocity_ = 0, pushSeconds_ = 0;
    float kick_ = 0, push_ = 0, fade_ = 0;
    bool active_ = false;
};

}  // namespace nova
