#pragma once
// What the enemy control and its states read from and write to the ship's
// health: whether the ship is dead or finished, and the shield flag. The ship's health
// component implements it; a ship without one counts as alive.
namespace nova {

class EnemyHealthState {
public:
    virtual ~EnemyHealthState() = default;
    virtual bool IsDead() const = 0;
    // The ship has ended its race flying (not as a wreck): it cruises on.
    virtual bool HasFinished() const { return false; }
    virtual void SetShieldTaken(bool taken) = 0;
};

}  // namespace nova
