/*
 * Keeps the ship's items in step with the HUD: what a slot holds, what its button and gate show,
 * and which weapon mount is running. Start finds the slots, creates the sounds and hands over the
 * item chosen before the race. After that a pickup trigger or a double kill draws an item, and
 * TakeItem puts it in the first free slot, shows it and starts the weapon. Slots are emptied
 * through ClearSlot, whether a single item is removed or the ship dies. Buttons, gatesAnims and
 * inventory are parallel lists that share one slot index, so they must grow together.
 */
#include "weapons/items/Inventory.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "flight/health/PlayerHealth.h"
#include "flight/RaceLink.h"
#include "race/director/RaceState.h"
#include "state/audio/SoundController.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/model/SpaceShipController.h"
#include "race/director/HelperScript.h"
#include "scenery/effects/MeshEffectScript.h"
#include "state/GameController.h"
#include "state/config/Weapon.h"
#include "weapons/items/ItemDatabase.h"
#include "weapons/mounts/WeaponMount.h"

namespace nova {

namespace {
constexpr float kShipBurstSeconds = 2.0f;
constexpr float kInitialItemDelay = 6.5f;   // the pre-race item's sounds and glow wait for the start
constexpr float kGateBurstSeconds = 2.0f;
constexpr float kDoubleKillBurstSeconds = 1.1f;

// Null when the button has no first child or that child has no Image, so callers test the result.
Image* FirstChildImage(GameObject& button) {
    Transform* child = button.GetTransform().GetChild(0);
    return child ? child->GetGameObject().GetComponent<Image>() : nullptr;
}

// Without a director the level counts as Random, which gives two slots and a fresh draw for each
// pickup.
LevelItemType LevelItems() {
    HelperScript* director = HelperScript::Instance();
    return director ? director->levelItemType : LevelItemType::Random;
}

// A negative lastTwice means there is only one item to avoid. Without a director the draw is
// repeated until it matches neither argument: with 2 and 4 excluded, a 4 is thrown away and drawn
// again. At the start lastRandNum is -1, which excludes no catalogue index.
int RandomItem(int lastRandNum, int lastTwice) {
    if (HelperScript* director = HelperScript::Instance())
        return lastTwice < 0 ? director->GenerateRandomNum(lastRandNum) : director->GenerateRandomNum(lastRandNum, lastTwice);
    int a = 0;
    do a = Random::Range(0, kWeaponCount);
    while (a == lastRandNum || a == lastTwice);
    return a;
}

// An empty name means no effect is wanted and returns null quietly, while a name that does not
// load is logged. The new object hangs under parent, and the caller schedules its destruction.
GameObject* Spawn(const std::string& name, Transform& parent) {
    if (name.empty()) return nullptr;
    auto t = Template::Load(name);
    if (!t) {
        Log::warning("Inventory: effect template '{}' not found", name);
        return nullptr;
    }
    return Engine::Get().Instantiate(*t, &parent);
}

// The sources stay null when there is no sound controller, so playing has to tolerate that.
void Play(AudioSource* source) {
    if (source) source->Play();
}
}  // namespace

void Inventory::Reflect(Reflector& r) {
    r("itemGateParticlePref", itemGateParticlePref);
    r("itemPointParticlePref", itemPointParticlePref);
    r("doubleKillItemGatePref", doubleKillItemGatePref);
    r("gate1SlotPath", gate1SlotPath);
    r("gate2SlotPath", gate2SlotPath);
    r("gate2Path", gate2Path);
}

// The order matters. ClearSlot, called while binding, uses flight_, and TakeInitialItem needs the
// slots to search and the sounds to play.
void Inventory::Start() {
    flight_ = GetComponent<SpaceShipController>();
    BindSlots();
    CreateSounds();
    started_ = true;
    TakeInitialItem();
}

// Adds exactly one entry to each of the three lists even when the path finds nothing, so a slot
// index means the same in all of them. A slot without a button can still hold an item; it just has
// nothing to show it on.
void Inventory::BindSlot(const std::string& path) {
    GameObject* slot = GameObject::Find(path);
    Button* button = slot ? slot->GetComponent<Button>() : nullptr;
    if (slot && !button) Log::warning("Inventory: '{}' has no button", path);
    Buttons.emplace_back(button);
    Transform* gate = slot ? slot->GetTransform().Parent() : nullptr;
#if defined(__ANDROID__)
    // The key and controller button under the gate are the desktop's.
    if (gate)
        if (Transform* hint = gate->Find("KeyHint")) hint->GetGameObject().SetActive(false);
#endif
    gatesAnims.emplace_back(gate ? gate->GetGameObject().GetComponent<Animator>() : nullptr);
    // Must come before ClearSlot below, because SlotCount is the size of this list and ClearSlot
    // ignores an index beyond it.
    inventory.emplace_back();
    if (button) {
        // The slot's fire button: pressed by a finger, the keys or a game controller.
        auto* fire = slot->GetComponent<FireButtonEvents>();
        if (!fire) fire = slot->AddComponent<FireButtonEvents>();
        // The button was pushed above, so its index is the size less one: the second slot bound
        // gets 2 - 1 = 1.
        fire->itemSlot = static_cast<int>(Buttons.size()) - 1;
        // A bar that is already assigned is kept, and one that cannot be found stays null.
        if (!fire->timerOrangeBar)
            if (Transform* bar = slot->GetTransform().Find(timerBarPath)) fire->timerOrangeBar = bar->GetGameObject().GetComponent<Image>();
        ClearSlot(static_cast<int>(Buttons.size()) - 1);
    }
}

// Leaves two slots in a random level and one otherwise. The lists are emptied first, so binding
// again starts from index 0.
void Inventory::BindSlots() {
    Buttons.clear();
    gatesAnims.clear();
    inventory.clear();
    BindSlot(gate1SlotPath);
    if (LevelItems() == LevelItemType::Random) {
        BindSlot(gate2SlotPath);
    } else if (GameObject* gate2 = GameObject::Find(gate2Path)) {
        gate2->SetActive(false);  // one slot in a level of one item kind
    }
}

// Without a sound controller the three sources remain null and the inventory works silently.
void Inventory::CreateSounds() {
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    GameObject* self = &GetGameObject();
    takeItemSource = sound->InitializeSoundFXAudioSource(sound->takeItemFX, "SoundFX", self, 0, 0, false, 0, 1);
    takeItemSourceElectricity =
        sound->InitializeSoundFXAudioSource(sound->takeItemElectricityFX, "SoundFX", self, 0, 0, false, 0, 1);
    noTakeItemSource = sound->InitializeSoundFXAudioSource(sound->WrongFX, "SoundFX", self, 0, 0, false, 0, 1);
}

// The tag is read from the root of the collider's hierarchy, so a collider on a nested child of an
// item region counts too.
void Inventory::OnTriggerEnter(Collider& other) {
    if (other.GetTransform().Root().GetGameObject().CompareTag("Items")) PickItem();
}

// An index out of range answers false, so a slot that does not exist is not taken for a free one.
bool Inventory::SlotEmpty(int slot) const {
    return slot >= 0 && slot < SlotCount() && inventory[static_cast<std::size_t>(slot)].IsEmpty();
}

// A negative initialItem means there is nothing to hand over. Writing -2 and saving makes a later
// call return at the first test.
void Inventory::TakeInitialItem() {
    GameController* gc = GameController::Instance();
    if (!gc || gc->initialItem < 0) return;
    const int item = gc->initialItem;
    // Set before TakeItem because the effect routine it starts reads this flag to choose the
    // delayed start.
    isInitialItemTaken = true;
    TakeItem(item);
    // Makes the first random pickup avoid the item just handed over.
    lastRandNum = item;
    gc->initialItem = -2;  // used: the diamonds paid for it are spent on this race
    gc->Save();
}

// The first draw avoids the previous item. If a slot already holds the result, one more draw
// avoids both: last 1, slot holding 3, a draw of 3 leads to a draw without 1 and 3. One redraw is
// enough with two slots, since a second occupied slot makes TakeItem refuse whatever comes out.
void Inventory::PickItem() {
    int a = 0;
    if (LevelItems() == LevelItemType::Random) {
        a = RandomItem(lastRandNum, -1);
        for (const Item& held : inventory)
            if (!held.IsEmpty() && held.itemID == a) {
                a = RandomItem(lastRandNum, a);
                break;
            }
        // Remembered before TakeItem, so a refused draw also counts as the previous item.
        lastRandNum = a;
    } else {
        // In a level of one item kind the enum value itself is the catalogue index.
        a = static_cast<int>(LevelItems());
    }
    TakeItem(a);
}

// Everything that can refuse is checked before any state changes, so a refusal leaves slots, gates
// and the taken list untouched. The lowest free index wins.
bool Inventory::TakeItem(int value) {
    const Item* item = ItemDatabase::At(value);
    int slot = -1;
    for (int i = 0; i < SlotCount() && slot < 0; ++i)
        if (SlotEmpty(i)) slot = i;
    if (!item || slot < 0) {
        // A full inventory, or a level without items (nothing to hand out).
        Play(noTakeItemSource);
        // A refused initial item must not leave the flag set, or the next pickup would wait
        // through the initial item's delay.
        isInitialItemTaken = false;
        return false;
    }
    // The routine also plays the pickup sounds, so a slot without a gate object takes its item
    // without them.
    if (GameObject* gate = Gate(slot)) StartRoutine(CreateItemRegionParticle(gate), "CreateItemRegionParticle");
    if (Animator* a = gatesAnims[static_cast<std::size_t>(slot)].Get()) a->SetBool("IsGatesOff", true);
    // The slot gets its own copy of the entry, and gets it before the weapon starts, so a mount
    // that gives the slot back finds it filled.
    inventory[static_cast<std::size_t>(slot)] = *item;
    ShowSlot(slot, *item);
    // Counted before the mount is looked up, so an item the ship has no mount for is still in the
    // race report.
    taken_.push_back(value);
    // Dereferenced without a test, relying on value having passed ItemDatabase::At above.
    const Weapon weapon = *WeaponAt(value);
    if (WeaponMount* mount = WeaponMount::On(GetGameObject(), weapon))
        mount->StartShooting(slot, item->itemPower);
    else
        Log::warning("Inventory on '{}': the ship has no {} mount", GetGameObject().Name(), item->itemName);
    return true;
}

// Touches only the HUD: the button's own image takes the icon and its first child's image is
// switched on. ClearSlot reverses both.
void Inventory::ShowSlot(int slot, const Item& item) {
    Button* button = Buttons[static_cast<std::size_t>(slot)].Get();
    if (!button) return;
    if (Image* image = button->GetGameObject().GetComponent<Image>()) {
        image->SetEnabled(true);
        image->SetOverrideSprite(item.itemIcon);
    }
    if (Image* child = FirstChildImage(button->GetGameObject())) child->SetEnabled(true);
}

// Resets the button's look, its press state, the ship's fire input and the stored item. The gate's
// animation is not touched here; RemoveItem does that on top.
void Inventory::ClearSlot(int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    if (Button* button = Buttons[static_cast<std::size_t>(slot)].Get()) {
        if (Image* image = button->GetGameObject().GetComponent<Image>()) {
            image->SetEnabled(false);
            image->SetOverrideSprite(nullptr);
        }
        if (Image* child = FirstChildImage(button->GetGameObject())) child->SetEnabled(false);
        if (auto* fire = button->GetGameObject().GetComponent<FireButtonEvents>()) {
            fire->isClicked = false;
            fire->itemTimerOff = true;
            fire->StopPressedParticle();
        }
    }
    // A new item in this slot fires only after a fresh press.
    if (flight_) flight_->input.SetFire(slot, false);
    // A default Item has an empty name, which is what IsEmpty tests, so the slot is free for the
    // next TakeItem.
    inventory[static_cast<std::size_t>(slot)] = Item{};
}

// Clears the slot and drops the gate flag that TakeItem raised.
void Inventory::RemoveItem(int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    ClearSlot(slot);
    if (Animator* a = gatesAnims[static_cast<std::size_t>(slot)].Get()) a->SetBool("IsGatesOff", false);
}

void Inventory::RemoveItem(Button& myButton) {
    int index = 0;
    for (int i = 0; i < static_cast<int>(Buttons.size()); ++i)
        if (Buttons[static_cast<std::size_t>(i)].Get() == &myButton) index = i;
    RemoveItem(index);
}

void Inventory::RemoveAllItems() {
    for (int i = 0; i < SlotCount(); ++i) ClearSlot(i);
}

// Null for an index out of range or a slot bound without a button, so callers must test it.
FireButtonEvents* Inventory::FireButton(int slot) {
    if (slot < 0 || slot >= static_cast<int>(Buttons.size())) return nullptr;
    Button* button = Buttons[static_cast<std::size_t>(slot)].Get();
    return button ? button->GetGameObject().GetComponent<FireButtonEvents>() : nullptr;
}

float Inventory::WeaponTime() const { return RaceLink::WeaponTime(); }
bool Inventory::ShipDead() const { return RaceState::Current().PlayerDead(); }

// Does no range check: slot must be a valid index, as the one TakeItem finds is.
GameObject* Inventory::Gate(int slot) const {
    Button* button = Buttons[static_cast<std::size_t>(slot)].Get();
    Transform* gate = button ? button->GetTransform().Parent() : nullptr;
    return gate ? &gate->GetGameObject() : nullptr;
}

// The burst is a child of the gate and is scheduled for destruction as soon as it is made.
void Inventory::GateBurst(GameObject& gate, float seconds) {
    if (GameObject* burst = Spawn(doubleKillItemGatePref, gate.GetTransform())) Engine::Get().Destroy(burst, seconds);
}

// Both go to the ship's health, which knows whether the ship is alive to take them.
void Inventory::GiveExtraHealth(float multiplier) {
    if (PlayerHealth* health = PlayerHealth::Of(GetGameObject())) health->GiveExtraHealth(multiplier);
}

void Inventory::KillingMeshEffect() {
    // With a health component the glow is left to it; a ship without one gets the effect played
    // directly.
    if (PlayerHealth* health = PlayerHealth::Of(GetGameObject())) health->KillingMeshEffect();
    else MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kKillEffect, MeshEffectScript::kKillSeconds);
}

// A ship that dies loses both items.
void Inventory::Update() {
    // The items go only on the step from alive to dead, not on each frame the ship stays dead. A
    // ship without a health component counts as alive.
    const PlayerHealth* health = PlayerHealth::Of(GetGameObject());
    const bool dead = health && health->IsDead();
    if (dead && !wasDead_) RemoveAllItems();
    wasDead_ = dead;
}

// The reward depends on the weapon of the last kill. Bullet, plasma beam and lightning gun get
// extra time on the running item, missile and bomb draw a new item, and the shield gives nothing.
void Inventory::DoubleKillReward(const std::string& weaponUsedLastKilling) {
    const std::optional<Weapon> weapon = WeaponOfKillWord(weaponUsedLastKilling);
    if (!weapon) return;  // "ShipCollision" is the health's reward
    switch (*weapon) {
        case Weapon::Bullet:
        case Weapon::PlasmaBeam:
        case Weapon::LightningGun: {
            // May be null. The gate burst and the bar's animation are then skipped, but the mount
            // still gets its extra time.
            GameObject* last = RaceLink::LastClickedFireButton();
            if (last)
                if (Transform* gate = last->GetTransform().Parent()) GateBurst(gate->GetGameObject(), kDoubleKillBurstSeconds);
            if (WeaponMount* mount = WeaponMount::On(GetGameObject(), *weapon)) mount->GiveExtraItemTime();
            if (last)
                if (auto* fire = last->GetComponent<FireButtonEvents>()) fire->StartExtraTimeAnim();
            break;
        }
        // Goes the same way as a pickup, so with no free slot it ends in the refusal sound.
        case Weapon::GuidedMissile:
        case Weapon::Bomb: PickItem(); break;
        case Weapon::Shield: break;
    }
}

// Runs across many frames, so the gate and both bursts are held as Ref and fetched again after
// each wait; any of them may be destroyed meanwhile. A normal pickup shows and sounds at once, the
// initial item after its delay.
Routine Inventory::CreateItemRegionParticle(Ref<GameObject> gate) {
    Ref<GameObject> shipBurst = Spawn(itemPointParticlePref, GetTransform());
    if (isInitialItemTaken) {
        // The initial item shows no burst at the ship, so the one just spawned is removed almost
        // at once.
        if (GameObject* b = shipBurst.Get()) Engine::Get().Destroy(b, 0.1f);
        co_await WaitSeconds(kInitialItemDelay);
        isInitialItemTaken = false;
        Play(takeItemSourceElectricity);
    } else {
        if (GameObject* b = shipBurst.Get()) {
            if (auto* ps = b->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
            Engine::Get().Destroy(b, kShipBurstSeconds);
        }
        Play(takeItemSource);
        Play(takeItemSourceElectricity);
    }
    // The hull glow and the gate burst start one frame after the sounds.
    co_await WaitFrame();
    MeshEffectScript::PlayOnShip(GetGameObject(), MeshEffectScript::kItemEffect, MeshEffectScript::kItemSeconds);
    Ref<GameObject> gateBurst;
    if (GameObject* g = gate.Get()) {
        gateBurst = Spawn(itemGateParticlePref, g->GetTransform());
        if (GameObject* b = gateBurst.Get()) Engine::Get().Destroy(b, kGateBurstSeconds);
    }
    bool stopped = false;
    // The timer advances only while the race is not paused. Past 1 second the gate's particles are
    // stopped, once, which leaves about another second for them to fade before the loop ends at 2.
    for (float timer = 0; timer < kGateBurstSeconds;) {
        const RaceState& flags = RaceState::Current();
        if (!flags.Paused()) {
            if (flags.PlayerDead()) {
                // Death cuts both bursts short. Either may already be gone, hence the test before
                // destroying.
                if (GameObject* b = gateBurst.Get()) Engine::Get().Destroy(b);
                if (GameObject* b = shipBurst.Get()) Engine::Get().Destroy(b);
                co_return;
            }
            if (timer > 1.0f && !stopped) {
                stopped = true;
                if (GameObject* b = gateBurst.Get())
                    if (auto* ps = b->GetComponentInChildren<ParticleSystem>(true)) ps->Stop();
            }
            timer += Time::DeltaTime();
        }
        co_await WaitFrame();
    }
}

}  // namespace nova
