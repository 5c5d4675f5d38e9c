/*
 * Reports a hit when the shot begins to touch a ship tagged as player or enemy, judged by the root
 * of the collider it meets; contacts with the ship that fired it don't count.
 */
#include "weapons/shots/ShotContacts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "weapons/WeaponStats.h"
#include "weapons/shots/Shot.h"

namespace nova {

void ShotContacts::Awake() { shot_ = GetComponent<Shot>(); }

void ShotContacts::OnTriggerEnter(Collider& other) {
    if (!shot_) return;
    GameObject& ship = other.GetTransform().Root().GetGameObject();
    if (!ship.CompareTag("Player") && !ship.CompareTag("Enemy")) return;
    if (shot_->FiredBy(ship)) return;
    WeaponStats::Current().Hit(shot_->OwnerShip(), ship, shot_->weapon);
}

}  // namespace nova
