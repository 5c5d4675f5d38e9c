#pragma once
// Base of the race modes on the finish line: the race's rules and its HUD. The
// checkpoint trackers tell it about every lap a ship completes, after the
// ship's currentLap was raised; the mode keeps the finishing list and, when the
// race is over for the player, starts the race-end flow (RaceEndFlow, added
// next to the mode) with it. The base binds the race HUD under "HUDCanvas" and
// formats times and speeds; a missing HUD path is logged at scene load.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "race/modes/EndingGameShipSorting.h"
#include "race/reward/RaceEndFlow.h"

#include <string>
#include <vector>

namespace nova {

class Animator;
class HudBurst;
class CheckPointScript;
class GameObject;
class RaceManager;
class RaceModeShip;
class Rigidbody;
class Text;

class AbstractRaceType : public Component {
public:
    Ref<Text> playerNotificationText;
    std::string playerNotificationParticlePref = "Star_06_Anim_6_2_GlowDot_Lens_01";
    Ref<Rigidbody> rb;
    std::vector<EndingGameShipSorting> shipSorting;
    double startTime = 0;
    float timer = 0;
    Ref<RaceManager> raceManager;
    Ref<GameObject> playerShip;
    int playerCurrentRank = -1;
    int playerCurrentLap = -1;
    Ref<GameObject> HUDPanel;
    Ref<Text> playerCurrentRankText, playerCurrentLapText;
    Ref<Animator> playerCurrentRankAnim, playerCurrentLapAnim;
    Ref<Text> SpeedText, SpeedUnitText;
    Ref<Text> elapsedTimeText;
    float speedManipulator = 1;
    Ref<Animator> playerNotificationAnim;
    Ref<RaceEndFlow> endFlow;  // the end screens, started by OverGame

    void Awake() override;

    // The race mode's own steps (a mode that has no use for one keeps the empty default).
    virtual void SetPlayerText() {}
    virtual void CheckRaceState(CheckPointScript& checkPointScript) = 0;
    virtual void FinishRace(CheckPointScript&) {}
    virtual void CheckPlayerFinish(CheckPointScript&) {}
    // The results table's lines, in finishing order (default: each entry of
    // the finishing list with its time).
    virtual std::vector<RaceResultLine> ResultLines() const;

    void SetSpeedUnit();
    // The HUD's speed text: the player's flight speed in the chosen unit.
    void WriteSpeedText();
    // The race is over for the player: the HUD panel, the minimap, the pause
    // canvas, the camera buttons and the touch controls go, and the race
    // state says so.
    void EndRaceHud();
    // The sparkle behind the result notification, spawned under the
    // notification text's parent (null when the template is missing).
    HudBurst* SpawnNotificationParticle();
    // The player's result on the HUD: the result panels opened, `text` in the
    // notification with its sound, animation and sparkle, then the race-over
    // mix and music; ends `holdSeconds` after that.
    Routine ShowPlayerResult(std::string text, double holdSeconds);
    // Ship model name (the first child of "RollRotater"), or "".
    static std::string ModelName(GameObject& ship);
    static std::string CalculateTime(float time);
    // The race is over for the player: the end screens take over.
    void OverGame();
    bool IsOverGameDone() const;

    // Speed of a ship as the race modes read it (flight model, else rigid body).
    static float ShipSpeed(GameObject& ship);
    static float ShipTargetSpeed(GameObject& ship);
    static RaceModeShip* ShipHooks(GameObject& ship);
};

}  // namespace nova
