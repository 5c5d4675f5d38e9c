#pragma once
// Every localization key the game's screens ask for by name, collected from the
// screens' descriptions. Keys that come from the configuration (mission keys,
// race types, medal categories, world titles) are read from the shipped assets
// by the coverage test instead.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nova::test {

inline const std::vector<std::string_view>& NamedLangKeys() {
    static const std::vector<std::string_view> keys = {
        // Race HUD, results and end screens
        "DoubleKill", "WrongWay", "ResultRank", "PlayerNumber", "ResultShipModels", "ResultTime", "Next", "Restart",
        "Loading", "GetExtraCoins", "GetDoubleCoins", "km/h", "mph", "HUDRank", "HUDLap",
        // Knockout race
        "Training", "Eliminated", "YouEliminated", "Winned", "Eliminated_Results",
        // Reward panel and pause menu
        "NewMedal", "Resume", "Options", "QuitRace", "RestartRaceNotification", "QuitRaceNotification", "YES", "NO",
        // Main menu and its pop-ups
        "Play", "Garage", "Profil", "RateUs_2", "Close", "RateNow", "Later", "RateUsRequest", "LikeThisGame",
        "RewardedDesc", "Coins", "Diamond", "NotInternetConnection",
        // Career selection
        "Career", "RaceEvent", "InitialItem", "StartRace", "WorldOpenCondition1", "WorldOpenCondition2", "Lapnumber",
        "Or",
        // Names of the initial-item buttons (itemNameKey), in item order
        "Bullet", "GuidedMissile", "Shield", "PlasmaBeam", "Bomb", "LightningGun",
        // Garage
        "Speed", "Durability", "Strike", "WeaponTime", "Upgrade", "BuyShip",
        // Profile and name entry
        "Info", "Medals", "ShipsOwned", "TotalPlayTime", "TotalGamesPlayed", "TotalKill", "With", "KillWithBullet",
        "KillWithMissile", "KillWithPlasmaBeam", "KillWithBomb", "KillWithLightningGun", "Smashing_Info", "Boost",
        "UsingShield", "Death", "Level", "Minutes", "Hours", "Days", "CreateUserName", "Placeholder", "Player",
        // Options
        "Volume", "Music", "SoundFX", "SpeedUnit", "AccelerometerSens", "FireType", "Controls", "AutoAccel",
        "ManualAccel", "AutoFire", "ManualFire", "Normal", "High", "OFF", "ON", "GraphicsQuality", "GraphicsSettings",
        "VisualEffects", "DrawDistance", "DefaultSettings", "Language", "Cancel", "VisualSettingsChangeNotification",
        // Rewarded videos
        "Get",
        // Social follow rewards
        "Like", "Follow", "Subscribe", "LikeSocialFollowDesc", "FollowSocialFollowDesc", "SubscribeSocialFollowDesc",
        "PleaseWait", "SocialFollowTitle",
        // Quit dialog
        "QuitGameNotification", "QuitGame",
        // World pager
        "newUniverOpeningDesc", "WellDone",
    };
    return keys;
}

// The loading-screen tips "ToolTip1" to "ToolTip38".
inline std::vector<std::string> ToolTipKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 38; ++i) keys.push_back("ToolTip" + std::to_string(i));
    return keys;
}

// Texts into which a number is put in place of "REPLACE".
inline constexpr std::array<std::string_view, 5> kKeysWithNumber = {
    "RateUs_2", "RateUsRequest", "LikeSocialFollowDesc", "FollowSocialFollowDesc", "SubscribeSocialFollowDesc"};

// Texts shown upper-cased; markup in them would be upper-cased too.
inline constexpr std::array<std::string_view, 8> kUpperCasedKeys = {
    "Resume", "Restart", "QuitRace", "TotalKill", "km/h", "mph", "YES", "NO"};

}  // namespace nova::test
