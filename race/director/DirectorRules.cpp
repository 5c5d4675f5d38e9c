/*
 * Computes the race director's tuning values and random picks from arguments alone, apart from the
 * shared random generator. The draws first gather the permitted choices and then pick once, so
 * they need no retry loop and cannot hang when everything is excluded.
 */
#include "race/director/DirectorRules.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace nova::DirectorRules {

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

// The factor runs from 0.6 to 2; a far plane of 75 gives 1.5.
float DrawDistanceFactor(float cameraFar) { return Mathf::Clamp(cameraFar, 30.0f, 100.0f) / 50.0f; }

// Time above 4 counts for a third: 4 stays 4, and 8.5 becomes 5.5.
float PlayerWeaponTime(float storedWeaponTime) { return (storedWeaponTime - 4.0f) / 4.5f * 1.5f + 4.0f; }

float PlayerStrike(float storedStrike) { return storedStrike * 1.62f; }

Shake ExplosionShake(float distance, float radius, float shakePower) {
    // Written as a negation so that a NaN radius is rejected too.
    if (!(radius > 0)) return {};
    // Distance 2, radius 8 and power 4 give k = 0.25, hence amount 3 for 0.75 seconds.
    const float k = Mathf::Clamp(distance / radius, 0.0f, 1.0f);
    return {(1.0f - k) * shakePower, 1.0f - k};
}

int DrawAvoiding(int count, const std::vector<int>& avoid) {
    if (count <= 0) return 0;
    std::vector<int> allowed;
    for (int i = 0; i < count; ++i)
        if (std::find(avoid.begin(), avoid.end(), i) == avoid.end()) allowed.push_back(i);
    if (allowed.empty()) return Random::Range(0, count);
    return allowed[static_cast<std::size_t>(Random::Range(0, static_cast<int>(allowed.size())))];
}

std::string DrawName(const std::vector<std::string>& pool, const std::vector<std::string>& taken) {
    std::vector<const std::string*> free;
    // Names repeated in the pool enter once, so repetition does not raise their chance.
    for (const std::string& name : pool)
        if (!Contains(taken, name) && std::none_of(free.begin(), free.end(), [&](auto* f) { return *f == name; }))
            free.push_back(&name);
    if (!free.empty()) return *free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    if (pool.empty()) {
        for (int n = 1;; ++n) {
            std::string name = "Racer " + std::to_string(n);
            if (!Contains(taken, name)) return name;
        }
    }
    const std::string& base = pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    // Ends because the taken list is finite.
    for (int n = 2;; ++n) {
        std::string name = base + " " + std::to_string(n);
        if (!Contains(taken, name)) return name;
    }
}

}  // namespace nova::DirectorRules
