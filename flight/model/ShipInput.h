#pragma once
// What a pilot asks of its ship in one physics step: the flight model's three
// inputs and whether each item slot's weapon fires. The player's controls, the
// autoplay bot (through those controls) and the computer ships' brain write
// it; the flight model's Move and the ship's weapon mounts read it.
//
// yaw and roll are the flight model's own inputs: the steering the yaw torque
// works with and the bank the visible hull leans into (the player's controls
// give both the steering × handling; a computer ship banks by its steering
// angle alone). throttle is 0..1 (negative values brake nothing).
#include <array>

namespace nova {

struct ShipInput {
    static constexpr int kItemSlots = 2;

    float yaw = 0;
    float roll = 0;
    float throttle = 0;
    std::array<bool, kItemSlots> fire{};

    bool Fires(int slot) const { return slot >= 0 && slot < kItemSlots && fire[static_cast<std::size_t>(slot)]; }
    void SetFire(int slot, bool on) {
        if (slot >= 0 && slot < kItemSlots) fire[static_cast<std::size_t>(slot)] = on;
    }
};

}  // namespace nova
