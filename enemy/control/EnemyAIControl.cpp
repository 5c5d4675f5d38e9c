/*
 * Finds a computer ship's parts, tunes them and steers the ship once per physics step. Awake
 * gathers the parts, layer masks and ship data, and Start then applies the difficulty, which
 * scales the top speed stored in that data and so has to come second. In each step after the
 * countdown the sensors go first, the current state runs if they set no flag, and the resulting
 * targetAngleYaw becomes ship input in Fly. A ship that finished alive skips sensors and states
 * and coasts along its path.
 */
#include "enemy/control/EnemyAIControl.h"

#include "enemy/control/EnemyHealthState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "state/audio/SoundController.h"
#include "state/config/TrackSettings.h"

namespace nova {

namespace {
// With handling 1 an angle of 0.2 rad gives a yaw input of 0.2 × (1 + 0.1) × 1.5 = 0.33. The
// offset keeps a ship with handling 0 steerable.
constexpr float kYawGainOffset = 0.1f;  // yaw input = angle × (handling + offset) × gain
constexpr float kYawGain = 1.5f;

// Looks at the root's tag, so a collider nested anywhere below a tagged object counts as part of
// it.
bool RootTagged(const Collider& c, std::string_view tag) {
    return c.GetTransform().Root().GetGameObject().CompareTag(tag);
}
}  // namespace

// Room for 32 overlaps up front; a longer list still works but allocates as it grows.
EnemyAIControl::EnemyAIControl() { overlaps_.reserve(32); }
EnemyAIControl::~EnemyAIControl() = default;

void EnemyAIControl::Reflect(Reflector& r) {
    r("g_Target", g_Target);
    r("eyes", eyes);
    r("sensorLength", sensorLength);
    r("frontSensorsAngle", frontSensorsAngle);
    r("handling", handling);
    r("enemyDifficultType", enemyDifficultType);
}

void EnemyAIControl::Awake() {
    g_RandomPerlin = Random::Value() * 100.0f;
    FindParts();
    fireColMask = Layers::GetMask({"CheckCollider", "SideWalls"});
    shieldColMask = Layers::GetMask({"Bullet", "Guided_Missile", "Bomb", "Beams"});
    checkColliderMask_ = Layers::GetMask({"CheckCollider"});
    HelperScript* director = HelperScript::Instance();
    // Without a director or track settings ignoringObsAngle_ keeps its default, true.
    if (director)
        if (const TrackSettings* track = director->CurrentTrackSettings()) ignoringObsAngle_ = track->ignoringObsAngle;
    if (GameObject* player = GameObject::FindWithTag("Player")) raceManager = player->GetComponentExact<RaceManager>();
    // The states are members of this object, so currentState points at one of them and owns
    // nothing.
    currentState = &patrolState;
    ApplyShipData();
    if (SoundController* sound = SoundController::Instance())
        takeItemSource_ = sound->InitializeSoundFXAudioSource(sound->takeItemFX, "SoundFX", &GetGameObject(), 2.0f,
                                                              10.0f, false, 1.0f, 1.0f);
}

// The ship's own parts: flight model, tracker, body, health, the fire trigger
// and the steering and eye points.
void EnemyAIControl::FindParts() {
    GameObject& self = GetGameObject();
    g_SpaceShipController = GetComponent<SpaceShipController>();
    checkPointScript = GetComponent<CheckPointScript>();
    rb_ = GetComponent<Rigidbody>();
    if (auto* health = self.GetComponent<EnemyHealthState>()) enemyHealth = health;
    // The first trigger sphere found on a child becomes the fire trigger. One on the root itself
    // is passed over.
    for (SphereCollider* sphere : self.GetComponentsInChildren<SphereCollider>(true))
        if (sphere->isTrigger && &sphere->GetGameObject() != &self) {
            col = sphere;
            break;
        }
    if (col) col->SetEnabled(false);
    // A target already assigned, for example through Reflect, wins over the child looked up by
    // name.
    if (!g_Target)
        if (Transform* t = GetTransform().Find("Target_AI")) g_Target = &t->GetGameObject();
    if (!g_SpaceShipController) Log::error("EnemyAIControl on '{}': no SpaceShipController; the ship cannot move", self.Name());
    if (!rb_) Log::error("EnemyAIControl on '{}': no rigid body", self.Name());
    if (!eyes) Log::warning("EnemyAIControl on '{}': no eye point; the sensors look from the ship's centre", self.Name());
    if (!col) Log::warning("EnemyAIControl on '{}': no fire trigger (a sphere trigger among the children)", self.Name());
}

// The values of the ship's configured type: handling, weapon time, top speed
// and the speed balance's bias.
void EnemyAIControl::ApplyShipData() {
    HelperScript* director = HelperScript::Instance();
    if (!director) return;
    Transform* roll = GetTransform().Find("RollRotater");
    // The first child of "RollRotater" is the ship model, and its name is what the director gets
    // to identify the ship's data.
    if (!roll || roll->ChildCount() == 0) {
        Log::error("EnemyAIControl on '{}': no ship model under \"RollRotater\"", GetGameObject().Name());
        return;
    }
    shipData_ = director->InitializeEnemyShipData(GetGameObject(), roll->GetChild(0)->GetGameObject().Name(), enemyShipID);
    enemyShipID = shipData_.enemyShipID;
    handling = shipData_.handling;
    weaponTime = shipData_.weaponTime;
    if (SpaceShipController* flight = g_SpaceShipController) {
        // A speed of zero or less means the data has none, and the flight model keeps its own.
        if (shipData_.desiredVelocity > 0) flight->desiredVelocity = shipData_.desiredVelocity;
        flight->extraFrontMaxSpeedFactor = shipData_.extraFrontMaxSpeedFactor;
        // A flight model that is already set up must recalculate to pick up the values just
        // written.
        if (flight->IsSetUp()) {
            flight->CalculateMaxEnginePower(0.0f);
            flight->CalculateBalanceEquationParams();
        }
    }
}

void EnemyAIControl::Start() {
    // Second try for what Awake did not find, as the player may have been created after this ship.
    if (!raceManager)
        if (GameObject* player = GameObject::FindWithTag("Player")) raceManager = player->GetComponentExact<RaceManager>();
    if (!checkPointScript) checkPointScript = GetComponent<CheckPointScript>();
    SetDifficultyProperties(enemyDifficultType);
}

void EnemyAIControl::SetDifficultyProperties(EnemyDifficulty enemyDifficulty) {
    const std::optional<EnemyDifficultySettings> s = EnemyDifficultySettings::For(enemyDifficulty);
    // An unknown difficulty leaves the present tuning untouched.
    if (!s) return;
    fieldOfViewAngle = s->fieldOfViewAngle;
    searchingDuration = s->searchingDuration;
    aimSensivity = s->aimSensivity;
    bombColRadius = s->bombColRadius;
    shieldColRadius = s->shieldColRadius;
    g_LateralWanderDistance = s->lateralWanderDistance;
    g_LateralWanderSpeed = s->lateralWanderSpeed;
    g_LateralWanderAmount = s->lateralWanderAmount;
    sensorMask_ = s->sensorMask;
    avoidShipMask_ = s->avoidShipMask;
    // The field spreads by difficulty: an easy ship races below its model's top speed.
    SpaceShipController* flight = g_SpaceShipController;
    if (flight && shipData_.desiredVelocity > 0) {
        // Scales the stored model speed, not the flight model's present one, so repeated calls do
        // not compound. With a model speed of 100, pace 0.93 gives 93 however often it is applied,
        // and a later change to pace 1 gives 100 again.
        flight->desiredVelocity = shipData_.desiredVelocity * s->pace;
        if (flight->IsSetUp()) flight->CalculateMaxEnginePower(0.0f);
    }
}

void EnemyAIControl::FixedUpdate() {
    if (!RaceState::Current().CountdownDone()) return;
    if (enemyHealth && enemyHealth->HasFinished()) {
        CoastAfterFinish();
        return;
    }
    Sensors();
    // A nonzero flag_ means a sensor has already set the angle, so the state must not overwrite it
    // in this step. Sensors and state also run for a dead ship; just the flight input is withheld.
    if (flag_ == 0 && currentState) currentState->UpdateState();
    if (!IsDead() && g_SpaceShipController) Fly();
}

// The steering angle as the ship's input, full throttle.
void EnemyAIControl::Fly() {
    // Starts from a copy of the present input, so fields not set here keep their values.
    ShipInput input = g_SpaceShipController->input;
    input.yaw = targetAngleYaw * (handling + kYawGainOffset) * kYawGain;
    input.roll = targetAngleYaw;
    input.throttle = 1.0f;
    g_SpaceShipController->Move(input);
}

void EnemyAIControl::OnTriggerEnter(Collider& other) {
    if (!RootTagged(other, "Items")) return;
    // The pickup sound is for a ship with nothing loaded, but the state hears of the item region
    // either way.
    if (!itemIsLoaded && takeItemSource_) takeItemSource_->Play();
    if (currentState) currentState->TriggerEntered(other);
}

void EnemyAIControl::OnTriggerStay(Collider& other) {
    // Unlike OnTriggerEnter this passes on colliders of every tag, so a state has to do its own
    // filtering.
    if (currentState) currentState->TriggerStayed(other);
}

void EnemyAIControl::CoastAfterFinish() {
    GameObject* target = g_Target.Get();
    if (!g_SpaceShipController || !target) return;
    // The number drawn once in Awake picks the side, so a ship keeps to the same edge in every
    // step.
    const float side = g_RandomPerlin < 50.0f ? -1.0f : 1.0f;
    const Vec3 aim = target->GetTransform().Position() + GetTransform().Right() * (side * kCoastShift);
    targetAngleYaw = SteeringTarget(aim);
    // For a desiredVelocity of 100 the argument is -(1 - 0.55) × 100 = -45, a reduction to 55.
    // desiredVelocity itself is not written here, so repeating this each step starts from the same
    // speed.
    g_SpaceShipController->CalculateMaxEnginePower(-(1.0f - kCoastPace) * g_SpaceShipController->desiredVelocity);
    g_SpaceShipController->airBrakesEffect = 1.0f;
    Fly();
}

bool EnemyAIControl::IsDead() const { return enemyHealth && enemyHealth->IsDead(); }

// currentState is not assigned here; leaving the state is up to its own ResetValues. The trigger
// and the chase target are cleared as well because the callers can break in on any state.
void EnemyAIControl::ResetToPatrol() {
    if (currentState) currentState->ResetValues();
    if (col) col->SetEnabled(false);
    chaseTarget = nullptr;
}

}  // namespace nova
