#pragma once
// The computer ships' weapons: the player's mounts and shots, with their own
// aim. The state machine decides when to fire; these decide where.
// - BulletScriptAI turns its guns toward the chased ship while it is ahead.
// - GuidedMissileAI launches the player's missile, which homes by itself.
// - BombScriptAI drops the player's bomb (it goes off by itself on its fuse).
// - ShieldScriptAI raises the player's shield and tells the ship's health.
// - PlasmaBeamAIScript and LightningGunAIScript fire the player's beams, with
//   a shorter reach (23 m) that also bounds their damage: a computer ship's
//   beam hurts only as far as it is drawn.
#include "weapons/beams/LightningGunScript.h"
#include "weapons/beams/PlasmaBeamScript.h"
#include "weapons/bomb/BombScript.h"
#include "weapons/bullets/BulletScript.h"
#include "weapons/missiles/GuidedMissile.h"
#include "weapons/shield/ShieldScript.h"

namespace nova {

class BulletScriptAI : public BulletScript {
public:
    float aimCone = 25.0f;  // degrees off the nose the guns follow a target
    void Reflect(Reflector& r) override;
    void Update() override;
};

class GuidedMissileAI : public GuidedMissile {};
class BombScriptAI : public BombScript {};

class ShieldScriptAI : public ShieldScript {
public:
    void Update() override;
};

constexpr float kEnemyBeamReach = 23.0f;

class PlasmaBeamAIScript : public PlasmaBeamScript {
public:
    PlasmaBeamAIScript() {
        reach = kEnemyBeamReach;
        missExtra = 0;
    }
};

class LightningGunAIScript : public LightningGunScript {
public:
    LightningGunAIScript() {
        reach = kEnemyBeamReach;
        missExtra = 0;
    }
};

}  // namespace nova
