/*
 * Gives the weapons their common view of the ship they sit on. `Awake` looks up the root's body
 * and flight model once; the item slots are looked up at the first need. An armed weapon polls
 * `CheckArmed` each frame until it gets Fire or Dead. Ships without item slots still work: they
 * take the weapon time from the race link, count as alive here and have no slot to empty.
 */
#include "weapons/mounts/WeaponMount.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "flight/RaceLink.h"
#include "flight/controls/FireButtonEvents.h"
#include "weapons/WeaponStats.h"
#include "race/director/RaceState.h"
#include "flight/model/SpaceShipController.h"
#include "weapons/mounts/ItemSlots.h"

namespace nova {

void WeaponMount::Awake() {
    Transform& root = GetTransform().Root();
    ship_ = &root.GetGameObject();
    const Transform* parent = GetTransform().Parent();
    modelName_ = parent ? parent->GetGameObject().Name() : root.GetGameObject().Name();
    body_ = root.GetGameObject().GetComponent<Rigidbody>();
    flight_ = root.GetGameObject().GetComponent<SpaceShipController>();
    if (!flight_) Log::warning("{} on '{}': the ship has no flight model; it never fires", "WeaponMount", root.GetGameObject().Name());
}

GameObject& WeaponMount::Ship() const { return ship_.Get() ? *ship_.Get() : GetTransform().Root().GetGameObject(); }

// The visit ends at the first mount of the wanted kind, since returning true stops it; with two of
// a kind the first one visited is used.
WeaponMount* WeaponMount::On(GameObject& ship, Weapon weapon) {
    WeaponMount* found = nullptr;
    ship.VisitComponentsInChildren(
        [&](Component& c) {
            auto* m = dynamic_cast<WeaponMount*>(&c);
            if (!m || m->Kind() != weapon) return false;
            found = m;
            return true;
        },
        true);
    return found;
}

ItemSlots* WeaponMount::Slots() const {
    // The flag, not the pointer, records that the lookup was done, so a ship without item slots
    // isn't searched again on every call.
    if (!slotsLooked_) {
        slots_ = Ship().GetComponent<ItemSlots>();
        slotsLooked_ = true;
    }
    return slots_;
}

WeaponMount::Armed WeaponMount::CheckArmed(int slot) const {
    // Pause is tested first, so a press or a death during a pause has no effect on the item until
    // the race runs again.
    if (Paused()) return Armed::Wait;
    if (ShipDead()) return Armed::Dead;
    return Pressed(slot) ? Armed::Fire : Armed::Wait;
}

bool WeaponMount::Pressed(int slot) const { return flight_ && flight_->input.Fires(slot); }
bool WeaponMount::Paused() const { return RaceState::Current().Paused(); }

bool WeaponMount::ShipDead() const {
    const ItemSlots* slots = Slots();
    return slots && slots->ShipDead();
}

float WeaponMount::WeaponTime() const {
    const ItemSlots* slots = Slots();
    return slots ? slots->WeaponTime() : RaceLink::WeaponTime();
}

float WeaponMount::DoubleKillShare() const { return RaceLink::DoubleKillExtraTimeRewardPercentage(); }

void WeaponMount::EndItem(int slot) {
    if (ItemSlots* slots = Slots()) slots->RemoveItem(slot);
}

// Every ship's shot goes into the weapon statistics, but only the player's goes on to the count by
// input source, because a press on a button is behind it.
void WeaponMount::CountShot(int slot) const {
    GameObject& ship = Ship();
    WeaponStats::Current().Fired(ship, Kind());
    if (!ship.CompareTag("Player")) return;
    // The slot's button in the HUD, or whichever the controls press for it.
    const FireButtonEvents* button = Button(slot);
    if (!button) button = FireButtonEvents::ForSlot(slot);
    if (button) FireInputs::Current().Shot(button->LastSource());
}

FireButtonEvents* WeaponMount::Button(int slot) const {
    ItemSlots* slots = Slots();
    return slots ? slots->FireButton(slot) : nullptr;
}

}  // namespace nova
