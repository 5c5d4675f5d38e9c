/*
 * Runs a boost as three timed phases, kick, push and fade, advanced by one Step call per physics
 * step. SetUp must come first, as it collects the trails and their length; Begin then resets the
 * timers, and End restores and hides the trails however the boost ended. Without a container or a
 * body the phases still run, just without trails or forces.
 */
#include "flight/collision/ShipBoost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"

namespace nova {

namespace {
constexpr float kKickSeconds = 0.5f;
constexpr float kFadeSeconds = 1.5f;  // of the trails shrinking after the push
}  // namespace

void ShipBoost::SetUp(GameObject* container) {
    container_ = container;
    trails_.clear();
    if (!container) return;
    trails_ = container->GetComponentsInChildren<TrailRenderer>(true);
    // The first trail's length stands for all: Begin, the fade and End write it to every trail.
    if (!trails_.empty()) initialTime_ = trails_.front()->Time();
    container->SetActive(false);
}

void ShipBoost::Begin(float desiredVelocity, float pushSeconds) {
    desiredVelocity_ = desiredVelocity;
    pushSeconds_ = pushSeconds;
    phase_ = Phase::Kick;
    kick_ = push_ = fade_ = 0;
    active_ = true;
    for (TrailRenderer* trail : trails_) trail->SetTime(initialTime_);
    if (GameObject* container = container_.Get()) container->SetActive(true);
}

bool ShipBoost::Step(Rigidbody* rb, const Transform& ship, bool dead) {
    if (dead) return false;
    const float dt = Time::DeltaTime();
    // A finished phase falls through to the next, so no step passes idle between them. With a top
    // speed of 100 and steps of 0.02 s, the kick is an acceleration of 20 for about 25 steps, some
    // 10 m/s. A pushSeconds of 0 goes straight on to the fade.
    switch (phase_) {
        case Phase::Kick:
            if (kick_ < kKickSeconds) {
                kick_ += dt;
                if (rb) rb->AddForce(ship.Forward() * (desiredVelocity_ / 5.0f), ForceMode::Acceleration);
                return true;
            }
            phase_ = Phase::Push;
            [[fallthrough]];
        case Phase::Push:
            if (push_ < pushSeconds_) {
                if (rb) rb->AddForce(ship.Forward() * (desiredVelocity_ / 1.4f));
                push_ += dt;
                return true;
            }
            phase_ = Phase::Fade;
            [[fallthrough]];
        case Phase::Fade:
            if (fade_ < 1.0f) {
                fade_ += dt / kFadeSeconds;
                const float length = Mathf::Lerp(initialTime_, 0.0f, fade_);
                for (TrailRenderer* trail : trails_) trail->SetTime(length);
                return true;
            }
            return false;
    }
    return false;
}

void ShipBoost::End() {
    active_ = false;
    // The fade leaves the trails at almost no length, and a death may stop it anywhere.
    for (TrailRenderer* trail : trails_) trail->SetTime(initialTime_);
    if (GameObject* container = container_.Get()) container->SetActive(false);
}

}  // namespace nova
