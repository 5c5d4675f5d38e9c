// Firing allocates nothing once the scene has seen each weapon used: the
// shots, their sparks, sounds, trails, explosions and beams come from the
// scene's pools, and hits reach the ships without building anything. Both the
// player's weapons and a computer ship's. (The shield fires no shot; raising
// it lays the hull effect over the ship, built for each raise as the pick-up
// effect is for each item.) A failure prints the call stacks of the first
// allocations; NOVA_TRACE_ALL=1 prints them all.
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "flight/health/PlayerHealth.h"
#include "state/audio/SoundController.h"
#include "tests/support/CountingAllocator.h"
#include "tests/weapons/unit/WeaponTestWorld.h"
#include "weapons/mounts/WeaponMount.h"

#include <gtest/gtest.h>

using namespace nova;
using namespace nova::test;

namespace {

constexpr float kHealth = 100000;

// As a headless race runs: particles and trails without pixels, sound
// sources without a device, and the game's sound catalogue.
void Present(Engine& e) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterAudioComponents();
        RegisterFlightAudioComponents();
    }
    RenderSystem::Install(e, false, false).SetScreenSize(1280, 720);
    e.AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
    SoundController::EnsureInstalled();
}

struct Use {
    const char* name;
    int item;         // the item id (the weapon's place in the catalogue)
    Vec3 target;      // where the computer ship is, from the player
    int holdSteps;    // how long the fire button is held
    int afterSteps;   // then: the shots land, the effects end and go back
};

// Writes one float field of a component by its reflected name.
class SetFloat : public Reflector {
public:
    SetFloat(const char* name, float value) : name_(name), value_(value) {}
    void Value(const char*, bool&) override {}
    void Value(const char*, int&) override {}
    void Value(const char*, std::int64_t&) override {}
    void Value(const char* name, float& v) override {
        if (std::string_view(name) == name_) v = value_;
    }
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, Vec2&) override {}
    void Value(const char*, Vec3&) override {}
    void Value(const char*, Vec4&) override {}
    void Value(const char*, Quat&) override {}
    void Value(const char*, Color&) override {}
    void EnumValue(const char*, int&, std::span<const char* const>) override {}
    void Reference(const char*, RefBase&, const RefTarget&) override {}
    void List(const char*, ListAdapter&) override {}
    void Record(const char*, StructAdapter&) override {}

private:
    std::string_view name_;
    float value_;
};

// The test holds both ships still: their stuck recovery (which would put
// them back on the track every few seconds) is switched off.
void NeverStuck(GameObject& ship) {
    SetFloat off("stuckSeconds", 0);
    for (const auto& c : ship.Components()) c->Reflect(off);
}

// One use of the item: taken, fired, landed. Returns the heap allocations of
// the frames from the press to the end.
long long UseOnce(WeaponTestWorld& f, const Use& u, bool trace) {
    f.Health().currentHealth = kHealth;
    f.Place(0, u.target);
    EXPECT_TRUE(f.Items().TakeItem(u.item));
    f.Step();
    const long long before = HeapAllocations();
    TraceAllocations(trace, std::getenv("NOVA_TRACE_ALL") ? 100000 : 10);
    f.Fire(0, u.holdSteps);
    f.Step(u.afterSteps);
    TraceAllocations(false);
    return HeapAllocations() - before;
}

}  // namespace

TEST(ShotAllocations, AWeaponUsedAgainAllocatesNothing) {
    const Use uses[] = {
        {"Bullet", 0, Vec3(-0.6f, 0, 25), 0, 150},
        {"GuidedMissile", 1, Vec3(4, 0, 30), 1, 250},
        {"PlasmaBeam", 3, Vec3(0, 0, 20), 0, 150},
        {"LightningGun", 5, Vec3(0, 0, 20), 0, 150},
        {"Bomb", 4, Vec3(0, 0, -4), 1, 400},
    };
    for (Use u : uses) {
        SCOPED_TRACE(u.name);
        WeaponTestWorld f(1, LevelItemType::Random, &Present);
        NeverStuck(f.Player());
        NeverStuck(f.Enemy());
        const int timeSteps = static_cast<int>(f.w.director->weaponTime / 0.02f) + 10;
        if (u.holdSteps == 0) u.holdSteps = timeSteps;  // the timed weapons: held for all their time
        // The first use fills the pools, the second lets the engine's lists
        // reach their largest size; the third is counted.
        UseOnce(f, u, false);
        UseOnce(f, u, false);
        const int hitsBefore = WeaponStats::Current().playerHits[static_cast<std::size_t>(u.item)];
        const int shotsBefore = WeaponStats::Current().playerShots[static_cast<std::size_t>(u.item)];
        const long long allocations = UseOnce(f, u, true);
        EXPECT_EQ(allocations, 0) << "the call stacks are above";
        EXPECT_GT(WeaponStats::Current().playerShots[static_cast<std::size_t>(u.item)], shotsBefore) << "it fired";
        EXPECT_GT(WeaponStats::Current().playerHits[static_cast<std::size_t>(u.item)], hitsBefore) << "it hit";
        EXPECT_TRUE(f.Items().SlotEmpty(0));
    }
}

// A computer ship's guns and missiles at the player: the same pools.
TEST(ShotAllocations, AComputerShipFiringAgainAllocatesNothing) {
    WeaponTestWorld f(1, LevelItemType::Random, &Present);
    NeverStuck(f.Player());
    NeverStuck(f.Enemy());
    f.Place(0, Vec3(0.6f, 0, -25));
    ASSERT_NE(WeaponMount::On(f.Enemy(), Weapon::Bullet), nullptr) << "computer ships carry guns";
    ASSERT_NE(WeaponMount::On(f.Enemy(), Weapon::GuidedMissile), nullptr) << "and missiles";
    auto fire = [&](Weapon weapon, int steps) {
        WeaponMount::On(f.Enemy(), weapon)->StartShooting(0, f.w.director->weaponTime);
        f.Enemy().GetComponent<SpaceShipController>()->input.SetFire(0, true);
        f.Step(steps);
        f.Enemy().GetComponent<SpaceShipController>()->input.SetFire(0, false);
        f.Step(100);
    };
    const int timeSteps = static_cast<int>(f.w.director->weaponTime / 0.02f) + 10;
    for (int round = 0; round < 3; ++round) {
        PlayerHealth::Of(f.Player())->currentHealth = kHealth;  // hit, never downed
        const long long before = HeapAllocations();
        const int takenBefore = WeaponStats::Current().playerHitsTaken[0] + WeaponStats::Current().playerHitsTaken[1];
        if (round == 2) TraceAllocations(true, std::getenv("NOVA_TRACE_ALL") ? 100000 : 10);
        fire(Weapon::Bullet, timeSteps);
        fire(Weapon::GuidedMissile, 2);
        TraceAllocations(false);
        if (round == 2) {
            EXPECT_EQ(HeapAllocations() - before, 0) << "the call stacks are above";
            EXPECT_GT(WeaponStats::Current().playerHitsTaken[0] + WeaponStats::Current().playerHitsTaken[1], takenBefore)
                << "the player's ship was hit";
        }
    }
}
