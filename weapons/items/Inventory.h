#pragma once
// The player's item slots. Each slot is shown on the HUD as a gate with a
// slot button ("HUDCanvas/HUDPanel/ItemRegionImage/Gate_1/Slot", and in
// random levels ".../Gate_2/Slot"); the button shows the item's icon and
// fires it. Flying through an item region puts an item into the first free
// slot and arms its weapon at once; the weapon clears its slot when it is used
// up. The item bought before the race (initialItem) is handed over at the
// start and then marked used in the save.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerHandler.h"
#include "race/missions/PlayerKillReceiver.h"
#include "weapons/items/Item.h"
#include "weapons/mounts/ItemSlots.h"

#include <string>
#include <vector>

namespace nova {

class Animator;
class AudioSource;
class Button;
class Collider;
class FireButtonEvents;
class SpaceShipController;

class Inventory : public Component, public TriggerHandler, public ItemSlots, public PlayerKillReceiver {
public:
    std::vector<Item> inventory;
    int lastRandNum = -1;
    std::vector<Ref<Button>> Buttons;
    std::vector<Ref<Animator>> gatesAnims;
    AudioSource* takeItemSource = nullptr;
    AudioSource* takeItemSourceElectricity = nullptr;
    AudioSource* noTakeItemSource = nullptr;
    std::string itemGateParticlePref = "Effects/ItemGateBurst";
    std::string itemPointParticlePref = "Effects/ItemPickup";
    std::string doubleKillItemGatePref = "Effects/ItemGateBurst";
    bool isInitialItemTaken = false;

    // Paths of the HUD slots.
    std::string gate1SlotPath = "HUDCanvas/HUDPanel/ItemRegionImage/Gate_1/Slot";
    std::string gate2SlotPath = "HUDCanvas/HUDPanel/ItemRegionImage/Gate_2/Slot";
    std::string gate2Path = "HUDCanvas/HUDPanel/ItemRegionImage/Gate_2";
    std::string timerBarPath = "TimerFrame/TimerBar";  // below a slot: the radial timer

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void PickItem();
    // Puts catalogue item `value` into the first free slot and arms its weapon;
    // false (with the refusal sound) when every slot is full or `value` is no item.
    bool TakeItem(int value);
    void TakeInitialItem();
    void RemoveItem(Button& myButton);
    void RemoveAllItems();
    void Update() override;
    int SlotCount() const { return static_cast<int>(inventory.size()); }
    bool SlotEmpty(int slot) const;

    // ItemSlots
    void RemoveItem(int slot) override;
    FireButtonEvents* FireButton(int slot) override;
    float WeaponTime() const override;
    bool ShipDead() const override;

    // PlayerKillReceiver: the kill glow over the hull and the double kill's
    // reward; the health bonus belongs to the ship's health, which is not
    // built yet (it does nothing until then).
    void GiveExtraHealth(float multiplier) override;
    void KillingMeshEffect() override;
    void DoubleKillReward(const std::string& weaponUsedLastKilling) override;

    Routine CreateItemRegionParticle(Ref<GameObject> gate);

    // Items taken since the race began, by catalogue index (the race report).
    const std::vector<int>& Taken() const { return taken_; }

private:
    bool wasDead_ = false;
    void BindSlots();
    void BindSlot(const std::string& path);
    void CreateSounds();
    void ShowSlot(int slot, const Item& item);
    void ClearSlot(int slot);
    GameObject* Gate(int slot) const;
    void GateBurst(GameObject& gate, float seconds);

    SpaceShipController* flight_ = nullptr;
    std::vector<int> taken_;
    bool started_ = false;
};

}  // namespace nova
