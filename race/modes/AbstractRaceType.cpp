/*
 * Supplies what the race modes share: HUD bindings made in Awake, speed and time formatting, and
 * the steps that close a race for the player. A mode fills shipSorting as ships finish, calls
 * EndRaceHud, waits for ShowPlayerResult and finally calls OverGame. OverGame turns the finishing
 * list into result lines and hands them to the RaceEndFlow on the same object. Most bindings may
 * be null, so they are checked before use.
 */
#include "race/modes/AbstractRaceType.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/widgets/Text.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudBurst.h"
#include "race/hud/HudPaths.h"
#include "race/modes/RaceModeShip.h"
#include "state/GameController.h"
#include "state/audio/SoundController.h"

#include <fmt/format.h>

#include <cmath>

namespace nova {

// Null for a ship without this component; the speed functions below then use their fallbacks.
RaceModeShip* AbstractRaceType::ShipHooks(GameObject& ship) { return ship.GetComponent<RaceModeShip>(); }

float AbstractRaceType::ShipSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->FlightSpeed();
    if (auto* body = ship.GetComponent<Rigidbody>()) return glm::length(body->Velocity());
    return 0;
}

// Tries three sources in order: the ship's own target speed, the director's desired velocity for
// the player if it is above 0, and last the ship's present speed. The second is used whichever
// ship is passed in.
float AbstractRaceType::ShipTargetSpeed(GameObject& ship) {
    if (RaceModeShip* h = ShipHooks(ship)) return h->TargetSpeed();
    if (HelperScript* d = HelperScript::Instance(); d && d->playerDesiredVelocity > 0) return d->playerDesiredVelocity;
    return ShipSpeed(ship);
}

// Bindings come first because the later steps use them: SetSpeedUnit writes to SpeedUnitText,
// which is the first child of the speed text.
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
    // A flow already placed on the object is reused, so the mode does not end up with a second
    // one.
    RaceEndFlow* flow = GetGameObject().GetComponent<RaceEndFlow>();
    endFlow = flow ? flow : GetGameObject().AddComponent<RaceEndFlow>();
}

// Without a configuration this returns early and speedManipulator keeps its value, initially 1, so
// speeds show unscaled. Otherwise the garage's factor and the factor of the player's unit are
// multiplied into one.
void AbstractRaceType::SetSpeedUnit() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return;
    speedManipulator = gc->Config().garageAsset.speedManipulator * gc->gameSettings.speedUnitMultiplier;
    if (Text* t = SpeedUnitText.Get()) gc->DisplayTextAndChangeFont(t, gc->gameSettings.speedUnitText.value_or(""), true);
}

void AbstractRaceType::WriteSpeedText() {
    Text* t = SpeedText.Get();
    GameObject* ship = playerShip.Get();
    if (!t || !ship) return;
    const float shown = ShipSpeed(*ship) * speedManipulator;
    // Checked before rounding, because lround of NaN or infinity has no defined result; both show
    // as 0.
    const std::string value = std::to_string(std::isfinite(shown) ? static_cast<int>(std::lround(shown)) : 0);
    // Compares with the text itself, so an equal value causes no write, and a change made
    // elsewhere is corrected on the next call.
    if (t->GetText() != value) t->SetText(value);
}

void AbstractRaceType::EndRaceHud() {
    if (GameObject* hud = HUDPanel.Get()) hud->SetActive(false);
    if (GameObject* mm = GameObject::FindWithTag("MinimapCamera"))
        if (Camera* cam = mm->GetComponentInChildren<Camera>(true)) cam->SetEnabled(false);
    HudPaths paths("race end");
    if (GameObject* pc = paths.Object("PauseCanvas")) pc->SetActive(false);
    if (GameObject* gct = GameObject::FindWithTag("GameControlType")) gct->SetActive(false);
    // Looked up without a report, unlike PauseCanvas above, so a scene that has no such canvas
    // logs no error.
    if (GameObject* cameras = HudPaths::Find("CameraCanvas")) cameras->SetActive(false);
    if (HelperScript* h = HelperScript::Instance()) h->raceState.PlayerFinished();
}

// Empty when the ship has no "RollRotater" or when that has no child.
std::string AbstractRaceType::ModelName(GameObject& ship) {
    Transform* roll = ship.GetTransform().Find("RollRotater");
    if (!roll || roll->ChildCount() == 0) return {};
    return roll->GetChild(0)->GetGameObject().Name();
}

// `text` is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait. The waits add up to one second plus holdSeconds, so a hold of 2
// takes about 3 seconds.
Routine AbstractRaceType::ShowPlayerResult(std::string text, double holdSeconds) {
    HelperScript* h = HelperScript::Instance();
    if (RaceEndFlow* flow = endFlow.Get()) flow->OpenAllResultPanels(true);
    if (GameController* gc = GameController::Instance(); gc && playerNotificationText)
        gc->DisplayTextDirectlyAndChangeFont(playerNotificationText.Get(), text, true);
    if (Animator* a = playerNotificationAnim.Get()) a->SetBool("PlayerResult", true);
    if (h && h->playerResultSource) h->playerResultSource->PlayDelayed(0.15f);
    HudBurst* sparkle = SpawnNotificationParticle();
    co_await WaitSeconds(0.5);
    if (SoundController* s = SoundController::Instance()) s->TransitionTo("RaceOverSnapShot", 2.1f);
    if (h && h->levelOverSource) h->levelOverSource->Play();
    co_await WaitSeconds(0.5);
    if (sparkle) {
        sparkle->Stop();
        // The destruction is delayed by 2 seconds, so the burst can run out after Stop instead of
        // vanishing at once.
        Engine::Get().Destroy(&sparkle->GetGameObject(), 2.0f);
    }
    co_await WaitSeconds(holdSeconds);
}

// Null when the text is unbound or has no parent, when the template or its instance is missing, or
// when the instance carries no HudBurst; callers must check.
HudBurst* AbstractRaceType::SpawnNotificationParticle() {
    Text* text = playerNotificationText.Get();
    Transform* parent = text ? text->GetTransform().Parent() : nullptr;
    if (!parent) return nullptr;
    std::shared_ptr<const Template> t = Template::Load(playerNotificationParticlePref);
    if (!t) {
        Log::error("race end: notification particle '{}' not found", playerNotificationParticlePref);
        return nullptr;
    }
    GameObject* o = Engine::Get().Instantiate(*t, parent);
    if (!o) return nullptr;
    o->GetTransform().SetAsFirstSibling();  // behind the text
    HudBurst* burst = o->GetComponent<HudBurst>();
    // A burst that already plays by itself is not started a second time.
    if (burst && !burst->IsPlaying()) burst->Play();
    return burst;
}

// Negative times and NaN count as 0. For 83.5 the minutes are 1, the seconds 83.5 - 60 rounded
// down to 23, and the milliseconds 83500 modulo 1000 = 500, giving "01 : 23 : 500". Minutes run on
// past 59.
std::string AbstractRaceType::CalculateTime(float time) {
    if (!(time >= 0)) time = 0;
    const int minutes = static_cast<int>(std::floor(time / 60.0f));
    const int seconds = static_cast<int>(std::floor(time - static_cast<float>(minutes) * 60.0f));
    const int millis = static_cast<int>(std::fmod(std::floor(time * 1000.0f), 1000.0f));
    return fmt::format("{:02} : {:02} : {:03}", minutes, seconds, millis);
}

// Keeps the order of shipSorting and does not sort by time, so entries must be added in finishing
// order. The player's line is recognised by the ship's name, so ship names need to be distinct.
std::vector<RaceResultLine> AbstractRaceType::ResultLines() const {
    const std::string playerName = playerShip ? playerShip->Name() : std::string();
    std::vector<RaceResultLine> lines;
    lines.reserve(shipSorting.size());
    for (const EndingGameShipSorting& e : shipSorting)
        lines.push_back({e.shipName, e.shipModel, CalculateTime(e.shipTime), e.shipName == playerName});
    return lines;
}

void AbstractRaceType::OverGame() {
    if (RaceState::Current().IsLeaving()) return;  // a race left from the pause menu settles nothing
    // The lines are built at this moment; entries or times changed afterwards do not reach the
    // flow through this call.
    if (RaceEndFlow* flow = endFlow.Get()) flow->Begin(ResultLines());
}

// False as well when no flow is bound.
bool AbstractRaceType::IsOverGameDone() const {
    const RaceEndFlow* flow = endFlow.Get();
    return flow && flow->HasBegun();
}

}  // namespace nova
