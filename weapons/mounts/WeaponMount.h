#pragma once
// One of a ship's six weapons, on a child of the ship's model object (so its
// parent bears the model name). The ship's item slots start it when an item is
// taken; it then fires while the slot's fire input is on and ends the item
// itself. Shots leave from the mount's points and carry the ship as owner.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/config/Weapon.h"

#include <string>

namespace nova {

class FireButtonEvents;
class ItemSlots;
class Rigidbody;
class SpaceShipController;

class WeaponMount : public Component {
public:
    virtual Weapon Kind() const = 0;
    // Arms the weapon for the item in `slot`; `power` is the item's power.
    virtual void StartShooting(int slot, float power) = 0;
    // The double-kill reward of the timed weapons: part of the used time back.
    virtual void GiveExtraItemTime() {}

    void Awake() override;

    GameObject& Ship() const;
    // The model name of the ship (the mount's parent object's name).
    const std::string& ModelName() const { return modelName_; }
    Rigidbody* ShipBody() const { return body_; }
    SpaceShipController* Flight() const { return flight_; }

    // The mount of `weapon` among the children of a ship (null when none).
    static WeaponMount* On(GameObject& ship, Weapon weapon);

protected:
    // One frame of an armed item waiting for its first press: Wait (also while
    // paused), Fire (pressed) or Dead (the ship died: the item is gone).
    enum class Armed { Wait, Fire, Dead };
    Armed CheckArmed(int slot) const;

    bool Pressed(int slot) const;
    bool Paused() const;
    bool ShipDead() const;
    float WeaponTime() const;
    float DoubleKillShare() const;
    void EndItem(int slot);
    FireButtonEvents* Button(int slot) const;
    ItemSlots* Slots() const;
    // Counts a shot of this weapon fired from `slot`: by weapon, and for the
    // player's ship by the input that pressed the slot's fire button.
    void CountShot(int slot) const;

private:
    Ref<GameObject> ship_;
    std::string modelName_;
    Rigidbody* body_ = nullptr;
    SpaceShipController* flight_ = nullptr;
    mutable ItemSlots* slots_ = nullptr;
    mutable bool slotsLooked_ = false;
};

}  // namespace nova
