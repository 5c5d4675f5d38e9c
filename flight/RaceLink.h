#pragma once
// The one place where the flight code reads the race director: the race flags
// every moving part waits for, the player's weapon values, and the ship data
// the director hands to a ship when it is created. Without a director (tests,
// sample scenes) the flags are all false and the ship keeps its authored values.
#include "flight/audio/RaceFlags.h"

#include <optional>
#include <string>

namespace nova {

class GameObject;

struct PlayerShipValues {
    float handling = 1.0f;
    float desiredVelocity = 0.0f;
    float startingHealth = 0.0f;
};

namespace RaceLink {

// Flags of the active RaceFlagsSource (tests) or else of the scene's director.
RaceFlags Flags();
// Flags of the scene's director alone (all false without one).
RaceFlags DirectorFlags();
// Makes the director's flags the active RaceFlagsSource (what the engine hum
// follows) unless another source is active; Release undoes it.
void ShareDirectorFlags();
void ReleaseDirectorFlags();
bool IsFinishGame();
// The player's weapon time in seconds and the double-kill reward fraction.
float WeaponTime();
float DoubleKillExtraTimeRewardPercentage();
// Records the fire button pressed last.
void SetLastClickedFireButton(GameObject& button);
GameObject* LastClickedFireButton();
// The director's values for the player's ship; empty without a director.
std::optional<PlayerShipValues> InitializePlayerShipData(GameObject& playerShip);

// Tests: values used when there is no director (reset with ClearTestValues).
void SetTestWeaponTime(float seconds);
void SetTestFinishGame(bool finished);
void ClearTestValues();

}  // namespace RaceLink

}  // namespace nova
