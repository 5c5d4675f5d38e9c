#pragma once
// What a race mode reads from and does to a ship without knowing the flight
// or enemy code: a component on the ship implements it (the flight model for
// the speeds, the computer ship's health for MarkFinished). Without one the
// mode falls back to the rigid body's speed and leaves the ship's AI alone.
namespace nova {

class RaceModeShip {
public:
    virtual ~RaceModeShip() = default;
    // The current flight speed (m/s) and the flight model's target speed.
    virtual float FlightSpeed() const = 0;
    virtual float TargetSpeed() const = 0;
    // A computer ship that finished: its health's isDead and isEnemyFinishedGame
    // become true and its current AI state is reset. Nothing for the player.
    virtual void MarkFinished() {}
};

}  // namespace nova
