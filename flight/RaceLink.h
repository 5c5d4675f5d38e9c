#pragma once
// The one place where the flight code reads the race director's values: the
// player's weapon values and the ship data the director hands to a ship when it
// is created. Without a director (tests, sample scenes) the ship keeps its
// authored values and the weapon time is 5 s. Where the race stands (counted
// down, paused, finished, the player dead) is RaceState::Current().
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

// The player's weapon time in seconds and the double-kill reward fraction.
float WeaponTime();
float DoubleKillExtraTimeRewardPercentage();
// Records the fire button pressed last.
void SetLastClickedFireButton(GameObject& button);
GameObject* LastClickedFireButton();
// The director's values for the player's ship; empty without a director.
std::optional<PlayerShipValues> InitializePlayerShipData(GameObject& playerShip);

}  // namespace RaceLink

}  // namespace nova
