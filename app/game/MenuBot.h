#pragma once
// The career bot behind `novacircuit --autoplay` without --race: it plays the
// game from the start-up through the menu the way a player does, by touching
// the real buttons (enter a name, open the career, pick the next open level,
// next, start the race), drives the races with the AutoplayBot, taps through
// the end screens back to the menu, and stops after a number of levels. Its
// report lists each level played with its result and the menu states passed.
#include "engine/core/Math.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nova {

class AutoplayBot;
class GameController;
class LevelManager;
class Engine;
class GameObject;
class InputSystem;
class RaceSession;
class UiSystem;

struct MenuBotLevel {
    int world = 0, level = 0;
    std::string track, raceType;
    int playerRank = 0, starsEarned = 0;
    double coinsEarned = 0;
    bool finished = false;       // the race reached its results
    int totalStars = 0;          // the player's stars after it (saved)
    double totalCoins = 0;       // and coins
    std::string topBarStars, topBarCoins;  // what the menu's top bar showed back in the menu
    // The player's ship in the race as the race director set it up.
    std::string ship;
    float shipSpeed = 0, shipDurability = 0, shipStrike = 0, shipWeaponTime = 0;
};

class MenuBot {
public:
    // `tour`: before the career, open every other screen once (profile and its
    // medals, the name entry from the profile, options, garage) and come back.
    MenuBot(InputSystem& input, int levels, std::string reportPath, bool tour = true,
            std::string playerName = "AutoPilot");
    ~MenuBot();

    // Between levels: buy the first ship the money pays for and upgrade the selected ship.
    void SetGarageBuy(bool on) { garageBuy_ = on; }
    void Begin(Engine& engine);
    void AfterFrame(Engine& engine);
    bool ShouldStop() const { return !stopReason_.empty(); }
    void End(Engine& engine, const std::string& reason);

    const std::vector<MenuBotLevel>& Levels() const { return played_; }
    const std::vector<std::string>& States() const { return states_; }
    std::string ReportJson() const;

private:
    enum class Step { WaitMenu, NameEntry, MainMenu, Tour, LevelList, RaceEvent, InitialItem, Loading, Racing, BackInMenu, Garage };

    void Enter(Step step, const char* name);
    bool Settled(double seconds) const;
    // A touch on the middle of `o` when it is what a touch there would hit.
    bool Tap(GameObject* o);
    void Drag(Vec2 from, Vec2 to);
    void FeedPointer();
    bool Hittable(GameObject* o);
    Vec2 Centre(GameObject* o) const;

    bool ClosePopUps();
    void OnNameEntry();
    void OnMainMenu();
    void OnTour();
    void OnLevelList();
    int Target(const LevelManager& lm, const GameController& gc);
    void OnRaceEvent();
    void OnInitialItem();
    void OnLoading(Engine& engine);
    void OnRacing(Engine& engine);
    void OnBackInMenu();
    void OnGarage();
    void NoteRaceShip(MenuBotLevel& l) const;

    InputSystem& input_;
    UiSystem* ui_ = nullptr;
    int levels_;
    std::string reportPath_, playerName_;
    bool tour_ = true;
    bool garageBuy_ = false;
    int garageBrowsed_ = 0, garageUpgrades_ = 0;
    bool garageBought_ = false, garageDone_ = false;
    std::string raceShip_;
    float raceShipStats_[4] = {0, 0, 0, 0};
    int tourStep_ = 0;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<RaceSession> race_;
    Step step_ = Step::WaitMenu;
    double stepSince_ = 0, lastAction_ = -10;
    std::vector<MenuBotLevel> played_;
    std::vector<std::string> states_;
    struct PointerStep {
        int phase;  // 0 down, 1 move, 2 up
        Vec2 at;
    };
    std::vector<PointerStep> pointer_;
    std::string stopReason_;
    std::string detail_;
    std::set<int> skipped_;  // levels the bot cannot race  // what the bot waits for, when it is stuck
    bool ended_ = false;
};

}  // namespace nova
