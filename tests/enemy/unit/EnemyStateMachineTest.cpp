// The state machine: its transition table, the weapon choice, the leader rule
// and the timeouts.
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "tests/enemy/unit/EnemyTestWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace nova;
using namespace nova::test;

namespace {

// Common pose for the ship under test; obstacles and item boxes are placed relative to it, so an
// offset of (0, 0, 8) is 8 m straight ahead of the nose.
const Vec3 kShipAt(0, 1.0f, 100);

// Spawns a field of identical ships and pins each one with Hold, so only its sensors and states
// act. Ship i stands 6 m times i to the right of kShipAt, for example x = 6 for ship 1. The
// constructor does not end the countdown, so a test that needs the machine to run by itself must
// call CountedDown first; the others call the states directly.
struct StateFixture {
    explicit StateFixture(EnemyDifficulty d = EnemyDifficulty::Easy, int enemies = 1) : w(Field(d, enemies)) {
        for (int i = 0; i < enemies; ++i)
            EnemyTestWorld::Hold(w.Enemy(i).GetGameObject(), kShipAt + Vec3(6.0f * static_cast<float>(i), 0, 0));
        // Carries the held poses into the physics world before a test relies on them.
        w.Step();
    }
    // Static because it runs in the initialiser of w, before the fixture has any usable member.
    // All entries are equal, so the reverse order in which ships are spawned does not matter to
    // Enemy(i).
    static std::vector<LevelEnemies> Field(EnemyDifficulty d, int n) {
        return std::vector<LevelEnemies>(static_cast<std::size_t>(n), LevelEnemies{"EnemyShips/Comet", d});
    }
    EnemyAIControl& ai() { return w.Enemy(); }
    EnemyTestWorld w;
};

}  // namespace

// Every transition the table allows, and that every other one does nothing.
TEST(EnemyStates, TransitionTable) {
    StateFixture f;
    EnemyAIControl& ai = f.ai();
    // States are members of the ship, so a state is identified by comparing its address; "?" makes
    // an unexpected pointer fail with a readable name.
    auto nameOf = [&ai](const AbstractEnemyStateMachine* s) -> std::string {
        if (s == &ai.patrolState) return "patrol";
        if (s == &ai.alertState) return "alert";
        if (s == &ai.fireState) return "fire";
        if (s == &ai.guidedMissileState) return "missile";
        if (s == &ai.shieldState) return "shield";
        if (s == &ai.bombState) return "bomb";
        return "?";
    };
    // One row per starting state. The column index in `after` is the `op` number of the switch
    // below, so the two orders must change together.
    struct Start {
        const char* name;
        AbstractEnemyStateMachine* state;
        // expected current state after Entered, ToPatrol, ToBomb, ToAlert, ToMissile, ToFire, ToShield
        std::array<const char*, 7> after;
    } table[] = {
        {"patrol", &ai.patrolState, {"alert", "patrol", "patrol", "alert", "patrol", "patrol", "patrol"}},
        {"alert", &ai.alertState, {"alert", "alert", "bomb", "alert", "missile", "fire", "shield"}},
        {"fire", &ai.fireState, {"fire", "patrol", "fire", "fire", "fire", "fire", "fire"}},
        {"missile", &ai.guidedMissileState, {"missile", "patrol", "missile", "missile", "missile", "missile", "missile"}},
        {"shield", &ai.shieldState, {"shield", "patrol", "shield", "shield", "shield", "shield", "shield"}},
        {"bomb", &ai.bombState, {"bomb", "patrol", "bomb", "bomb", "bomb", "bomb", "bomb"}},
    };
    // Serves only as the argument for TriggerEntered. No step runs after it is created, so physics
    // never reports it to the ship.
    GameObject* item = f.w.Region("Items", kShipAt + Vec3(0, 0, 50), true);
    Collider& itemCollider = *item->GetComponent<Collider>();
    for (const Start& s : table)
        for (int op = 0; op < 7; ++op) {
            SCOPED_TRACE(std::string(s.name) + " op " + std::to_string(op));
            // Every one of the 42 combinations starts from values set by hand, since the previous
            // operation may have changed the state, the load or the chase.
            ai.currentState = s.state;
            ai.itemIsLoaded = true;
            ai.chaseTarget = &f.w.Player();
            // Assigning currentState directly skips the transition that would open or close the
            // trigger, so it is set to match the starting state here. For alert with op 5 it
            // starts closed and must be open afterwards.
            if (ai.col) ai.col->SetEnabled(s.state == &ai.fireState);
            switch (op) {
                case 0: s.state->TriggerEntered(itemCollider); break;
                case 1: s.state->ToPatrolState(); break;
                case 2: s.state->ToBombState(); break;
                case 3: s.state->ToAlertState(); break;
                case 4: s.state->ToGuidedMissileState(); break;
                case 5: s.state->ToFireState(); break;
                case 6: s.state->ToShieldState(); break;
            }
            EXPECT_EQ(nameOf(ai.currentState), s.after[static_cast<std::size_t>(op)]);
            // Patrol and alert stay where they are on ToPatrolState, so they must also keep the
            // load; only the four weapon states really return and unload.
            const bool toPatrol = op == 1 && s.state != &ai.patrolState && s.state != &ai.alertState;
            EXPECT_EQ(ai.itemIsLoaded, !toPatrol) << "ResetValues unloads";
            // The fire trigger is open exactly while the fire state is current.
            ASSERT_NE(ai.col, nullptr);
            EXPECT_EQ(ai.col->Enabled(), ai.currentState == &ai.fireState);
            // Of the weapon states, only fire and missile give up their chase target on the way
            // back to patrol; shield and bomb leave it untouched.
            const bool dropsChase = toPatrol && (s.state == &ai.fireState || s.state == &ai.guidedMissileState);
            EXPECT_EQ(!ai.chaseTarget, dropsChase);
        }
}

// The level's item type picks the weapon state; Random draws one that differs
// from the last load, and never bullets at normal quality or with effects off.
TEST(EnemyStates, AlertLoadsTheLevelsItemType) {
    struct Case {
        LevelItemType level;
        const char* state;
    } cases[] = {{LevelItemType::Bullet, "fire"},       {LevelItemType::GuidedMissile, "missile"},
                 {LevelItemType::Shield, "shield"},     {LevelItemType::PlasmaBeam, "fire"},
                 {LevelItemType::Bomb, "bomb"},         {LevelItemType::LightningGun, "fire"},
                 {LevelItemType::NoItem, "patrol"}};
    StateFixture f;
    EnemyAIControl& ai = f.ai();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.level)));
        f.w.director->levelItemType = c.level;
        ai.currentState = &ai.alertState;
        // Alert is called directly, so the choice is tested without steps, sensors or the
        // countdown.
        ai.alertState.Alert();
        const AbstractEnemyStateMachine* s = ai.currentState;
        const std::string name = s == &ai.fireState ? "fire" : s == &ai.guidedMissileState ? "missile"
                                 : s == &ai.shieldState ? "shield" : s == &ai.bombState ? "bomb"
                                 : s == &ai.patrolState ? "patrol" : "?";
        EXPECT_EQ(name, c.state);
        // Bullet, plasma beam and lightning gun all lead to the fire state, so the state name
        // alone cannot tell them apart; LoadedItem does. With NoItem nothing is loaded and there
        // is no number to compare.
        if (c.level != LevelItemType::NoItem) {
            EXPECT_EQ(ai.LoadedItem, static_cast<int>(c.level));
        }
        // Leaves the weapon state through its own transition, which closes the fire trigger and
        // unloads before the next case. After NoItem the current state is already patrol, where
        // this call does nothing.
        ai.currentState->ToPatrolState();
        ai.alertState.ResetValues();
    }
}

TEST(EnemyStates, RandomLoadsDifferAndSkipBulletsAtLowSettings) {
    struct Case {
        GraphicsQuality quality;
        VisualEffects effects;
        bool bulletsAllowed;
    } cases[] = {{GraphicsQuality::High, VisualEffects::Open, true},
                 {GraphicsQuality::Normal, VisualEffects::Open, false},
                 {GraphicsQuality::High, VisualEffects::Close, false}};
    for (const Case& c : cases) {
        // A new world per case, so neither the settings nor the last loaded item carry over.
        StateFixture f;
        EnemyAIControl& ai = f.ai();
        f.w.race.gc->gameSettings.graphicsQuality = c.quality;
        f.w.race.gc->gameSettings.visualEffects = c.effects;
        f.w.director->levelItemType = LevelItemType::Random;
        // A fixed seed makes the 400 draws the same on each run, so the expectations about which
        // items turn up cannot fail by chance.
        Random::Seed(7);
        std::set<int> seen;
        int previous = ai.LoadedItem;
        bool repeatedAfterRedraw = false;
        for (int i = 0; i < 400; ++i) {
            ai.currentState = &ai.alertState;
            ai.alertState.Alert();
            const int loaded = ai.LoadedItem;
            seen.insert(loaded);
            // The no-repeat rule is strict only while bullets are allowed. Otherwise a rejected
            // bullet is drawn again, and that second draw may equal the last load, so a repeat is
            // recorded instead of failing.
            if (c.bulletsAllowed) {
                EXPECT_NE(loaded, previous) << "load " << i;
            } else if (loaded == previous) {
                repeatedAfterRedraw = true;  // the second draw may repeat
            }
            previous = loaded;
            ai.ResetToPatrol();
        }
        // Item 0 is the bullet load: it must turn up when allowed and never otherwise, which
        // leaves six different items or five.
        EXPECT_EQ(seen.count(0) == 1, c.bulletsAllowed);
        EXPECT_EQ(seen.size(), c.bulletsAllowed ? 6u : 5u);
        if (!c.bulletsAllowed) {
            EXPECT_TRUE(repeatedAfterRedraw);
        }
    }
}

// A loaded weapon with no target is fired after searchingDuration of
// override-free steps; missile, shield and bomb return to patrol in that step;
// the fire state waits for the weapon's routine to end.
TEST(EnemyStates, WeaponsFireAfterTheSearchTimeAndTheCycleReturnsToPatrol) {
    struct Case {
        LevelItemType item;
        bool needsRoutineEnd;
    } cases[] = {{LevelItemType::GuidedMissile, false}, {LevelItemType::Shield, false},
                 {LevelItemType::Bomb, false},          {LevelItemType::PlasmaBeam, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.item)));
        StateFixture f(EnemyDifficulty::Easy, 2);  // the second ship leads: ours is not the leader
        EnemyAIControl& ai = f.ai();
        ai.checkPointScript->rank = 1;
        f.w.director->levelItemType = c.item;
        f.w.director->raceState.CountedDown();
        // Only the alert state is set; the load itself must come from the machine as it steps.
        ai.currentState = &ai.alertState;
        const Weapon item = *WeaponOf(c.item);
        // Physics steps last 0.02 s, so 5 s gives 250. The checks below sit at 240 steps (not yet
        // fired) and 260 (fired once), a margin of ten either way for the loading step and
        // rounding.
        const int stepsToFire = static_cast<int>(ai.searchingDuration / 0.02f);  // 5 s for Easy
        // The rank is written again before each step because a ranking pass during the steps may
        // overwrite it, and a ship at rank 0 would hold a forward weapon.
        auto stepAsSecond = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ai.checkPointScript->rank = 1;  // the ranking pass would rank the idle field anyhow
                f.w.Step();
            }
        };
        stepAsSecond(stepsToFire - 10);
        EXPECT_EQ(ai.weaponRoutines.StartCount(item), 0) << "fired before the search time";
        stepAsSecond(20);
        EXPECT_EQ(ai.weaponRoutines.StartCount(item), 1);
        if (!c.needsRoutineEnd) {
            EXPECT_EQ(ai.currentState, &ai.patrolState);
            EXPECT_FALSE(ai.itemIsLoaded);
            continue;
        }
        EXPECT_EQ(ai.currentState, &ai.fireState) << "stays until the routine ends";
        // The routine began within the last 20 steps, so its full weaponTime plus 20 more steps is
        // enough for it to end and for the state to notice.
        stepAsSecond(static_cast<int>(ai.weaponTime / 0.02f) + 20);
        EXPECT_EQ(ai.currentState, &ai.patrolState);
        EXPECT_FALSE(ai.col->Enabled());
    }
}

TEST(EnemyStates, TheLeaderHoldsItsForwardWeapon) {
    StateFixture f(EnemyDifficulty::Easy);
    EnemyAIControl& ai = f.ai();
    f.w.director->levelItemType = LevelItemType::Bullet;
    f.w.director->raceState.CountedDown();
    ai.currentState = &ai.alertState;
    for (int i = 0; i < 600; ++i) {  // 12 s, more than twice the search time
        // Rank 0 is the lead. It is restored before each step so that no ranking pass can take it
        // away and let the weapon fire.
        ai.checkPointScript->rank = 0;
        f.w.Step();
    }
    EXPECT_EQ(ai.currentState, &ai.fireState);
    EXPECT_TRUE(ai.itemIsLoaded);
    EXPECT_EQ(ai.weaponRoutines.StartCount(Weapon::Bullet), 0);
}

// The wait counts only steps in which no sensor speaks.
TEST(EnemyStates, SensorOverridesPauseTheSearchTimer) {
    StateFixture f(EnemyDifficulty::Hard);
    EnemyAIControl& ai = f.ai();
    f.w.Region("Obstacles", kShipAt + Vec3(0, 0, 8), false);
    f.w.director->levelItemType = LevelItemType::Shield;
    // The loaded shield state is set up by hand, so the test begins directly in the wait that the
    // sensors should hold up.
    ai.currentState = &ai.shieldState;
    ai.itemIsLoaded = true;
    ai.LoadedItem = 2;
    // Puts the obstacle into the physics world while the countdown still blocks the machine.
    // Without this step, the first active step might see a clear road and advance the timer.
    f.w.Step();
    f.w.director->raceState.CountedDown();
    f.w.Step(500);  // 10 s, past the 7 s wait, all with the obstacle in view
    EXPECT_EQ(ai.currentState, &ai.shieldState);
    // Exactly zero, not merely below the limit: a single step without an override would already
    // have counted.
    EXPECT_FLOAT_EQ(ai.shieldState.searchTimer, 0.0f);
    EXPECT_EQ(ai.weaponRoutines.StartCount(Weapon::Shield), 0);
}

// The fire state chases only the ship exactly one place ahead, and the leader chases nobody.
TEST(EnemyStates, ChaseSelectionTakesTheShipOnePlaceAhead) {
    StateFixture f(EnemyDifficulty::Hard, 3);
    EnemyAIControl& ai = f.ai();
    RaceManager& manager = f.w.Manager();
    // Called directly to fill shipList at once; the test then arranges the order itself and takes
    // no further step that could rank the ships again.
    manager.RankingPass();
    ASSERT_EQ(manager.shipList.size(), 4u);
    auto colliderOf = [](RaceManager& m, int rank) -> Collider& {
        return *m.shipList[static_cast<std::size_t>(rank)]->GetGameObject().GetComponentInChildren<BoxCollider>(true);
    };
    // Put our ship third (rank 2): only rank 1 is chased.
    auto& list = manager.shipList;
    auto ours = std::find_if(list.begin(), list.end(), [&](const Ref<CheckPointScript>& t) { return t.Get() == ai.checkPointScript; });
    std::iter_swap(ours, list.begin() + 2);
    // The swap moves only list entries, so the ranks are rewritten to make index and rank agree
    // again; colliderOf depends on that.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->rank = static_cast<int>(i);
    ai.currentState = &ai.fireState;
    // With our ship at rank 2, rank 3 is behind and rank 0 is two places ahead, so neither may be
    // chased.
    for (int rank : {3, 0}) {
        ai.fireState.TriggerStayed(colliderOf(manager, rank));
        EXPECT_FALSE(ai.chaseTarget) << "rank " << rank;
    }
    ai.fireState.TriggerStayed(colliderOf(manager, 1));
    EXPECT_EQ(ai.chaseTarget.Get(), &list[1]->GetGameObject());
    // The chase of the rank 1 ship is still set here, so the check below shows that taking the
    // lead drops an existing target as well as refusing a new one.
    ai.checkPointScript->rank = 0;
    ai.fireState.TriggerStayed(colliderOf(manager, 1));
    EXPECT_FALSE(ai.chaseTarget) << "the leader chases nobody";
}
