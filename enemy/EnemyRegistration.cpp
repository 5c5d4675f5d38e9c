#include "enemy/EnemyRegistration.h"

#include "enemy/balance/EnemySpeedBalanceController.h"
#include "enemy/balance/EnemySpeedBalanceScript.h"
#include "enemy/control/EnemyAIControl.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace nova {

void RegisterEnemyComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<EnemyAIControl>("EnemyAIControl");
    r.Add<EnemySpeedBalanceScript>("EnemySpeedBalanceScript");
    EnemySpeedBalanceController::Install();
    if (Engine* engine = Engine::TryGet()) ApplyEnemyExecutionOrder(*engine);
}

// The enemy control is created before the ship's other enemy parts (collision
// and health read what it found), after the flight model it configures.
void ApplyEnemyExecutionOrder(Engine& engine) { engine.SetExecutionOrder<EnemyAIControl>(-10); }

}  // namespace nova
