#pragma once
// The player's ship with its game template (inventory and the six weapon
// mounts) and computer ships held where a test puts them, on a flat road,
// through the real physics. The race is counted down; weapons fire when the
// test presses a slot's fire input.
#include "enemy/health/EnemyAIHealth.h"
#include "engine/physics/BoxCollider.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/model/SpaceShipController.h"
#include "tests/enemy/unit/EnemyTestWorld.h"
#include "weapons/WeaponStats.h"
#include "weapons/items/Inventory.h"
#include "weapons/mounts/WeaponMount.h"
#include "weapons/shots/ShotPool.h"

#include <string>
#include <vector>

namespace nova::test {

inline const Vec3 kPlayerAt(0, 1.0f, 100);

struct WeaponTestWorld {
    explicit WeaponTestWorld(int enemies = 1, LevelItemType items = LevelItemType::Random,
                             void (*presentation)(Engine&) = nullptr)
        : w(std::vector<LevelEnemies>(static_cast<std::size_t>(enemies), LevelEnemies{"EnemyShips/Comet", EnemyDifficulty::Easy}),
            0, 0, presentation) {
        w.director->levelItemType = items;
        EnemyTestWorld::Hold(Player(), kPlayerAt);
        // Out of the way until a test places them.
        for (int i = 0; i < enemies; ++i) EnemyTestWorld::Hold(Enemy(i), Vec3(200.0f + 20.0f * static_cast<float>(i), 1.0f, -300));
        w.director->raceState.FlyOverEnded();
        w.director->raceState.CountedDown();
        Items().Start();  // the slots of this level's item kind
        // The slots' fire buttons (the HUD's, without the HUD), found by the
        // player's controls at their next look.
        for (int slot = 0; slot < 2; ++slot) {
            GameObject* o = w.race.engine->CreateObject("FireButton" + std::to_string(slot));
            buttons[slot] = o->AddComponent<FireButtonEvents>();
            buttons[slot]->itemSlot = slot;
        }
        w.Step(51);
        WeaponStats::Current().Reset();
    }

    GameObject& Player() { return w.Player(); }
    GameObject& Enemy(int i = 0) { return w.Enemy(i).GetGameObject(); }
    EnemyAIHealth& Health(int i = 0) { return *Enemy(i).GetComponent<EnemyAIHealth>(); }
    Inventory& Items() { return *Player().GetComponent<Inventory>(); }
    SpaceShipController& Flight() { return *Player().GetComponent<SpaceShipController>(); }
    template <typename T>
    T& Mount() {
        for (WeaponMount* m : Player().GetComponentsInChildren<WeaponMount>(true))
            if (auto* t = dynamic_cast<T*>(m)) return *t;
        throw std::runtime_error("no such mount");
    }
    float Strike() { return w.director->CheckShipDamageFactor("", "Player"); }

    // Places computer ship i at `at` (relative to the player) facing like the player.
    void Place(int i, const Vec3& offset) { EnemyTestWorld::Hold(Enemy(i), kPlayerAt + offset); }
    // Holds the slot's fire button down for `steps` frames (manual fire).
    void Fire(int slot, int steps) {
        buttons[slot]->Press();
        w.Step(steps);
        buttons[slot]->Release();
        buttons[slot]->isClicked = false;
    }
    // A static box tagged and layered `kind` at `at` relative to the player.
    GameObject* Box(const std::string& kind, const Vec3& offset, const Vec3& size, bool trigger) {
        GameObject* root = w.race.engine->CreateObject(kind + "Root");
        root->SetTag(kind);
        GameObject* o = w.race.engine->CreateObject(kind, &root->GetTransform());
        if (Layers::NameToLayer(kind) >= 0) o->SetLayer(Layers::NameToLayer(kind));
        o->GetTransform().SetPosition(kPlayerAt + offset);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    void Step(int frames = 1) { w.Step(frames); }

    EnemyTestWorld w;
    FireButtonEvents* buttons[2] = {nullptr, nullptr};
};

}  // namespace nova::test
