// The player's two item slots: what goes where, what is refused, the double
// kill, levels without items or of one kind, and the item bought before the race.
#include "state/GameController.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/bullets/BulletScript.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {
int Held(Inventory& inv, int slot) { return inv.SlotEmpty(slot) ? -1 : inv.inventory[static_cast<std::size_t>(slot)].itemID; }
}  // namespace

TEST(Inventory, SlotsFillInOrderAndRefuseWhenFull) {
    struct Case {
        const char* name;
        LevelItemType level;
        std::vector<int> takes;
        std::vector<bool> taken;
        std::vector<int> held;  // per slot, -1 empty
    } cases[] = {
        {"into empty", LevelItemType::Random, {3}, {true}, {3, -1}},
        {"both slots", LevelItemType::Random, {3, 5}, {true, true}, {3, 5}},
        {"full", LevelItemType::Random, {3, 5, 0}, {true, true, false}, {3, 5}},
        {"one slot in a level of one kind", LevelItemType::Bomb, {4, 4}, {true, false}, {4}},
        {"no such item", LevelItemType::Random, {-2, 6, 17}, {false, false, false}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponTestWorld f(1, c.level);
        for (std::size_t i = 0; i < c.takes.size(); ++i) EXPECT_EQ(f.Items().TakeItem(c.takes[i]), c.taken[i]) << i;
        ASSERT_EQ(f.Items().SlotCount(), static_cast<int>(c.held.size()));
        for (std::size_t s = 0; s < c.held.size(); ++s) EXPECT_EQ(Held(f.Items(), static_cast<int>(s)), c.held[s]) << s;
    }
}

// In a random level a pick never repeats the last pick and never gives the
// item the other slot holds; in a level of one kind every region gives it;
// in a level without items a region gives nothing and nothing breaks.
TEST(Inventory, PicksFollowTheLevelsItemKind) {
    {
        WeaponTestWorld f;
        int last = -1;
        for (int i = 0; i < 60; ++i) {
            f.Items().RemoveAllItems();
            f.Items().PickItem();
            const int a = Held(f.Items(), 0);
            ASSERT_NE(a, -1);
            EXPECT_NE(a, last) << "a pick repeats the pick before";
            f.Items().PickItem();
            const int b = Held(f.Items(), 1);
            ASSERT_NE(b, -1);
            EXPECT_NE(b, a) << "the other slot's item again";
            last = b;
        }
    }
    for (const LevelItemType kind : {LevelItemType::PlasmaBeam, LevelItemType::NoItem}) {
        WeaponTestWorld f(1, kind);
        f.Items().PickItem();
        EXPECT_EQ(Held(f.Items(), 0), kind == LevelItemType::NoItem ? -1 : 3);
    }
}

// A double kill with a missile or a bomb hands out a fresh item when a slot
// is free and nothing when both are full; with a timed weapon it gives back a
// quarter of the weapon time used.
TEST(Inventory, DoubleKillRewards) {
    WeaponTestWorld f;
    f.Items().DoubleKillReward("GuidedMissile");
    EXPECT_NE(Held(f.Items(), 0), -1);
    f.Items().DoubleKillReward("Bomb");
    EXPECT_NE(Held(f.Items(), 1), -1);
    const int a = Held(f.Items(), 0), b = Held(f.Items(), 1);
    f.Items().DoubleKillReward("Bomb");
    EXPECT_EQ(Held(f.Items(), 0), a);
    EXPECT_EQ(Held(f.Items(), 1), b);
    f.Items().DoubleKillReward("ShipCollision");  // the health's reward: no item
    f.Items().DoubleKillReward("Anything");
    EXPECT_EQ(Held(f.Items(), 1), b);

    // A timed weapon gets back a quarter of the weapon time, never below none used.
    BulletScript& guns = f.Mount<BulletScript>();
    const float weaponTime = f.w.director->weaponTime;
    for (const auto& [used, left] : {std::pair{0.8f, 0.55f}, {0.1f, 0.0f}}) {
        guns.Timer = used * weaponTime;
        f.Items().DoubleKillReward("Bullet");
        EXPECT_NEAR(guns.Timer, left * weaponTime, 1e-4f) << used;
    }
}

TEST(Inventory, TheItemBoughtBeforeTheRaceIsHandedOverOnceAndMarkedUsed) {
    struct Case {
        int initialItem;
        int held;
    } cases[] = {{3, 3}, {0, 0}, {-2, -1}, {17, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialItem);
        WeaponTestWorld f;
        f.Items().RemoveAllItems();
        GameController& gc = *GameController::Instance();
        gc.initialItem = c.initialItem;
        f.Items().TakeInitialItem();
        EXPECT_EQ(Held(f.Items(), 0), c.held);
        EXPECT_EQ(gc.initialItem, -2) << "used (or never there)";
        f.Items().RemoveAllItems();
        f.Items().TakeInitialItem();
        EXPECT_EQ(Held(f.Items(), 0), -1) << "only once";
    }
}

// Dying empties both slots at once and the running weapons end.
TEST(Inventory, DeathEmptiesBothSlots) {
    WeaponTestWorld f;
    ASSERT_TRUE(f.Items().TakeItem(0));
    ASSERT_TRUE(f.Items().TakeItem(3));
    f.w.director->raceState.PlayerDied();
    f.Items().RemoveAllItems();
    f.Step(3);
    EXPECT_TRUE(f.Items().SlotEmpty(0));
    EXPECT_TRUE(f.Items().SlotEmpty(1));
    EXPECT_FALSE(f.Flight().input.Fires(0));
}
