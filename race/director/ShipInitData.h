#pragma once
// What the race director hands to a ship's flight and health code when the
// ship is created: the player's control component asks for PlayerShipData in
// its creation (HelperScript::InitializePlayerShipData), every computer ship
// for EnemyShipData (HelperScript::InitializeEnemyShipData). The flight side
// applies the values to its own components.
namespace nova {

struct PlayerShipData {
    float handling = 1.0f;         // steering handling of the player's controls
    float desiredVelocity = 0.0f;  // the flight model's target speed
    float startingHealth = 0.0f;   // the player's health at the start
};

struct EnemyShipData {
    int enemyShipID = 0;                    // configured ship type the values come from
    float handling = 1.0f;
    float desiredVelocity = 0.0f;
    float extraFrontMaxSpeedFactor = 0.0f;  // the flight model's speed-balance bias (<= 0)
    float startingHealth = 0.0f;
    float weaponTime = 0.0f;
};

}  // namespace nova
