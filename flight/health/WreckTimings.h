#pragma once
// How long a wrecked ship drifts, coasts and waits before it respawns, and how
// long it then blinks (seconds of game time): the player's ship and the
// computer ships go through the same sequence.
#include "engine/core/Transform.h"

namespace nova {

struct WreckTimings {
    float drift = 0.2f;             // lifting and drifting forward
    float coast = 0.3f;             // still moving, before it is frozen
    float wreck = 1.5f;             // frozen, colliders and flame off
    float blink = 4.0f;             // invulnerable after the respawn
    float blinkHalfPeriod = 0.14f;  // full to faint or back

    // One frame of the drift: the wreck lifts and moves on along its nose.
    static void DriftStep(Transform& t) { t.SetPosition(t.Position() + t.Up() * 0.05f + t.Forward() * 0.05f); }
};

}  // namespace nova
