/*
 * Answers the weapon mounts' questions from the ship's control, which Awake looks up once and
 * every method then reads.
 */
#include "enemy/weapons/EnemyItemSlots.h"

#include "enemy/control/EnemyAIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flight/model/SpaceShipController.h"

namespace nova {

void EnemyItemSlots::Awake() {
    enemy_ = GetComponent<EnemyAIControl>();
    if (!enemy_) Log::error("EnemyItemSlots on '{}': no EnemyAIControl", GetGameObject().Name());
}

void EnemyItemSlots::RemoveItem(int slot) {
    if (!enemy_) return;
    if (SpaceShipController* flight = enemy_->g_SpaceShipController) flight->input.SetFire(slot, false);
    enemy_->itemTimeOver = true;
}

float EnemyItemSlots::WeaponTime() const { return enemy_ ? enemy_->weaponTime : 0.0f; }

// A ship without a control counts as dead and has zero weapon time, so both answers agree that
// nothing can fire.
bool EnemyItemSlots::ShipDead() const { return !enemy_ || enemy_->IsDead(); }

}  // namespace nova
