/*
 * Weighs the race by moving computer ships' speeds according to their place relative to the
 * player. Install chains Run onto the race manager's static ranking hook, and each pass then gives
 * the set-up computer ships their squared distance to the player, through the front or back call
 * chosen by rank.
 */
#include "enemy/balance/EnemySpeedBalanceController.h"

#include "engine/core/GameObject.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"

#include <functional>
#include <utility>

namespace nova {

namespace {
bool installed = false;
}

void EnemySpeedBalanceController::Run(RaceManager& manager) {
    CheckPointScript* player = manager.playerCheckPointScript.Get();
    if (!player) return;
    const Vec3 playerPosition = player->GetTransform().Position();
    for (const Ref<CheckPointScript>& entry : manager.shipList) {
        CheckPointScript* ship = entry.Get();
        if (!ship || ship == player) continue;
        auto* flight = ship->GetComponent<SpaceShipController>();
        if (!flight || !flight->IsSetUp()) continue;
        const Vec3 d = ship->GetTransform().Position() - playerPosition;
        // Squared metres, with no root taken: 30 m apart gives 900.
        const float s = glm::dot(d, d);
        if (ship->rank < player->rank)
            flight->FrontShipsSpeedBalance(s);
        else
            flight->BackShipsSpeedBalance(s);
    }
}

void EnemySpeedBalanceController::Install() {
    if (installed) return;
    installed = true;
    // An earlier hook moves into the new closure and runs first; an empty one is skipped.
    std::function<void(RaceManager&)> before = std::move(RaceManager::afterRankingPass);
    RaceManager::afterRankingPass = [before = std::move(before)](RaceManager& manager) {
        if (before) before(manager);
        Run(manager);
    };
}

bool EnemySpeedBalanceController::Installed() { return installed; }

}  // namespace nova
