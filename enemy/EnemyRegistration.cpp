#include "enemy/EnemyRegistration.h"

#include "enemy/balance/EnemySpeedBalanceController.h"
#include "enemy/balance/EnemySpeedBalanceScript.h"
#include "enemy/collision/EnemyAICollision.h"
#include "enemy/collision/PlayerShotHits.h"
#include "enemy/control/EnemyAIControl.h"
#include "enemy/health/EnemyAIHealth.h"
#include "enemy/panels/AdjustShakePower.h"
#include "enemy/panels/ChangeStrikeValueScript.h"
#include "enemy/panels/EnemyPathSettings.h"
#include "enemy/weapons/EnemyItemSlots.h"
#include "enemy/weapons/EnemyWeaponMounts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "weapons/WeaponsRegistration.h"

namespace nova {

void RegisterEnemyComponents() {
    // The ships that race carry weapons: their components come with the ships'.
    RegisterWeaponsComponents();
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<EnemyAIControl>("EnemyAIControl");
    r.Add<EnemyAIHealth>("EnemyAIHealth");
    r.Add<EnemyAICollision>("EnemyAICollision");
    r.Add<PlayerShotHits>("PlayerShotHits");
    r.Add<EnemyItemSlots>("EnemyItemSlots");
    r.Add<BulletScriptAI>("BulletScriptAI");
    r.Add<GuidedMissileAI>("GuidedMissileAI");
    r.Add<BombScriptAI>("BombScriptAI");
    r.Add<ShieldScriptAI>("ShieldScriptAI");
    r.Add<PlasmaBeamAIScript>("PlasmaBeamAIScript");
    r.Add<LightningGunAIScript>("LightningGunAIScript");
    r.Add<EnemySpeedBalanceScript>("EnemySpeedBalanceScript");
    r.Add<EnemyPathSettings>("EnemyPathSettings");
    r.Add<AdjustShakePower>("AdjustShakePower");
    r.Add<ChangeStrikeValueScript>("ChangeStrikeValueScript");
    EnemySpeedBalanceController::Install();
    if (Engine* engine = Engine::TryGet()) ApplyEnemyExecutionOrder(*engine);
}

// The enemy control is created before the ship's other enemy parts, after the
// flight model it configures; the health takes its full health from what the
// control got from the director, and the collision handling its damage unit
// from the health.
void ApplyEnemyExecutionOrder(Engine& engine) {
    engine.SetExecutionOrder<EnemyAIControl>(-10);
    engine.SetExecutionOrder<EnemyAIHealth>(-9);
    engine.SetExecutionOrder<EnemyAICollision>(-8);
}

}  // namespace nova
