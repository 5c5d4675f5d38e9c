#pragma once
// The computer ships' speed balance, run after every ranking pass of the race
// manager: each computer ship ahead of the player re-aims its engine at a
// slightly lower top speed (and, far ahead, more drag); each one level with or
// behind the player at a slightly higher one. The curves are each ship's own,
// drawn by its flight model at set-up. The player's ship is never balanced.
namespace nova {

class RaceManager;

class EnemySpeedBalanceController {
public:
    // One pass over the manager's ranked list.
    static void Run(RaceManager& manager);
    // Makes Run follow every ranking pass (keeps a hook that was there before).
    static void Install();
    static bool Installed();
};

}  // namespace nova
