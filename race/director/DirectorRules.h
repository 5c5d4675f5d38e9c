#pragma once
// The director's arithmetic and random draws, kept apart from the scene so
// that each rule reads on its own.
#include <string>
#include <vector>

namespace nova {

namespace DirectorRules {

// Far-plane factor of the player's draw distance: clamp(cameraFar, 30, 100) / 50.
float DrawDistanceFactor(float cameraFar);
// The player's weapon time in seconds from the stored one.
float PlayerWeaponTime(float storedWeaponTime);
// The player's damage factor from the stored strike.
float PlayerStrike(float storedStrike);

// Camera shake of an explosion for a collider whose nearest point is
// `distance` away: amount (1 - k) * power for (1 - k) seconds, k = distance /
// radius clamped to 0..1. A radius of 0 or less shakes nothing.
struct Shake {
    float amount = 0;
    float seconds = 0;
};
Shake ExplosionShake(float distance, float radius, float shakePower);

// A whole number in [0, count) that differs from every value in `avoid`;
// when no such number exists, a repeat is allowed (0 for an empty range).
int DrawAvoiding(int count, const std::vector<int>& avoid);

// A name from the pool that is not yet in `taken`. When every pool name is
// taken, a pool name with the first free number appended ("Helix 2"); an
// empty pool gives "Racer N".
std::string DrawName(const std::vector<std::string>& pool, const std::vector<std::string>& taken);

}  // namespace DirectorRules

}  // namespace nova
