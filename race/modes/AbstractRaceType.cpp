#include "race/modes/AbstractRaceType.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudPaths.h"
#include "race/modes/RaceModeShip.h"
#include "state/GameController.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {

RaceModeShip* AbstractRaceType::ShipHooks(GameObject& ship) { return ship.GetComponent<RaceModeShip>(); }

float AbstractRaceType::ShipSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->FlightSpeed();
    if (auto* body = ship.GetComponent<Rigidbody>()) return glm::length(body->Velocity());
    return 0;
}

float AbstractRaceType::ShipTargetSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->TargetSpeed();
    if (HelperScript* d = HelperScript::Instance(); d && d->playerDesiredVelocity > 0) return d->playerDesiredVelocity;
    return ShipSpeed(ship);
}

void AbstractRaceType::Awake() {
    HudPaths hud("race HUD");
    playerNotificationText = hud.Get<Text>("HUDCanvas/PlayerNotificationImage/PlayerNotificationText", "text");
    playerNotificationAnim = hud.Get<Animator>("HUDCanvas/PlayerNotificationImage", "animator");
    HUDPanel = hud.Object("HUDCanvas/HUDPanel");
    playerCurrentRankText = hud.Get<Text>("HUDCanvas/HUDPanel/RankFrame/PlayerCurrentRank", "text");
    playerCurrentRankAnim = hud.Get<Animator>("HUDCanvas/HUDPanel/RankFrame/PlayerCurrentRank", "animator");
    playerCurrentLapText = hud.Get<Text>("HUDCanvas/HUDPanel/LapFrame/PlayerCurrentLap", "text");
    playerCurrentLapAnim = hud.Get<Animator>("HUDCanvas/HUDPanel/LapFrame/PlayerCurrentLap", "animator");
    SpeedText = hud.Get<Text>("HUDCanvas/HUDPanel/Speed", "text");
    if (GameObject* s = SpeedText ? &SpeedText->GetGameObject() : nullptr; s && s->GetTransform().ChildCount() > 0)
        SpeedUnitText = s->GetTransform().GetChild(0)->GetGameObject().GetComponent<Text>();
    elapsedTimeText = hud.Get<Text>("HUDCanvas/HUDPanel/TimeFrame/Time", "text");

    if (GameObject* player = GameObject::FindWithTag("Player")) {
        playerShip = player;
        raceManager = player->GetComponentExact<RaceManager>();
        rb = player->GetComponent<Rigidbody>();
    }
    GameController* gc = GameController::Instance();
    if (Text* t = playerNotificationText.Get(); t && gc) gc->ChangeFontProperties(t, true);
    SetSpeedUnit();
    RaceEndFlow* flow = GetGameObject().GetComponent<RaceEndFlow>();
    endFlow = flow ? flow : GetGameObject().AddComponent<RaceEndFlow>();
}

void AbstractRaceType::SetSpeedUnit() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    speedManipulator = gc->Config().garageAsset.speedManipulator * gc->gameSettings.speedUnitMultiplier;
    if (Text* t = SpeedUnitText.Get()) gc->DisplayTextAndChangeFont(t, gc->gameSettings.speedUnitText.value_or(""), true);
}

std::string AbstractRaceType::CalculateTime(float time) {
    if (!(time >= 0)) time = 0;
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    const int seconds = static_cast<int>(std::floor(time - static_cast<float>(minutes) * 60.0f));
    const int millis = static_cast<int>(std::fmod(std::floor(time * 1000.0f), 1000.0f));
    return fmt::format("{:02} : {:02} : {:03}", minutes, seconds, millis);
}

std::vector<RaceResultLine> AbstractRaceType::ResultLines() const {
    const std::string playerName = playerShip ? playerShip->Name() : std::string();
    std::vector<RaceResultLine> lines;
    lines.reserve(shipSorting.size());
    for (const EndingGameShipSorting& e : shipSorting)
        lines.push_back({e.shipName, e.shipModel, CalculateTime(e.shipTime), e.shipName == playerName});
    return lines;
}

void AbstractRaceType::OverGame() {
    if (RaceEndFlow* flow = endFlow.Get()) flow->Begin(ResultLines());
}

bool AbstractRaceType::IsOverGameDone() const {
    const RaceEndFlow* flow = endFlow.Get();
    return flow && flow->HasBegun();
}

}  // namespace nova
