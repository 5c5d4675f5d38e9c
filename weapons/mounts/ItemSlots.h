#pragma once
// What a weapon mount needs from the ship's item slots while its item runs:
// to clear the slot when the item is used up, the slot's on-screen fire button
// (the player's; null for a ship without one) and the race values the weapon
// runs by. The player's Inventory implements it.
namespace nova {

class FireButtonEvents;

class ItemSlots {
public:
    virtual ~ItemSlots() = default;
    // The item in `slot` is used up (or the ship died): empty the slot.
    virtual void RemoveItem(int slot) = 0;
    virtual FireButtonEvents* FireButton(int slot) = 0;
    // Seconds of firing one item gives.
    virtual float WeaponTime() const = 0;
    // The ship cannot fire (dead); its running weapons end.
    virtual bool ShipDead() const = 0;
};

}  // namespace nova
