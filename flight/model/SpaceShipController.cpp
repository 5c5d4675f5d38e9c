/*
 * Flies a ship one physics step at a time on top of a rigid body. Move takes the pilot's input and
 * runs a fixed chain from measuring speed through engine power, drag, hover, push, yaw and bank to
 * setting the velocity along the nose. The steps talk through fields: ForwardSpeed scales yaw,
 * bank and angular drag, and isFly carries one step's ground check into the next. The speed
 * balance works from outside the chain by changing MaxEnginePower and airBrakesEffect.
 */
#include "flight/model/SpaceShipController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/StepProfile.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kMaxAngularVelocity = 2.0f;     // rad/s
constexpr float kMinForwardSpeed = 4.0f;        // m/s: a standing ship still turns
constexpr float kCentreRayExtra = 0.3f;         // m beyond the hover height
constexpr float kBrakingRise = 0.05f;           // per physics step with throttle input
constexpr float kBrakingFall = 0.01f;           // per physics step without
constexpr float kRollLerp = 0.1f;               // per physics step
constexpr float kRadToDeg = 57.29578f;

// Rounds to four decimals, halves to even.
float Round4(float x) { return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(x) * 10000.0) / 10000.0); }

float StepLength() {
    const float dt = Time::FixedDeltaTime();
    return dt > 0 ? dt : 0.02f;
}
}  // namespace

SpaceShipController::SpaceShipController() : readings_(*this) {}

void SpaceShipController::Reflect(Reflector& r) {
    r("usePhysicsForYawRot", usePhysicsForYawRot);
    r("CenterofMass", CenterofMass);
    r("AirBrakes", AirBrakes);
    r("maxYawQuat", maxYawQuat);
    r("maxRollAngle", maxRollAngle);
    r("g_YawEffect", g_YawEffect);
    r("g_RollEffect", g_RollEffect);
    r("desiredVelocity", desiredVelocity);
    r("g_ThrottleChangeSpeed", g_ThrottleChangeSpeed);
    r("desiredHeight", desiredHeight);
    r("thrusters", thrusters);
    r("thrusterStrenght", thrusterStrenght);
    r("frontDownardForce", frontDownardForce);
    r("backDownardForce", backDownardForce);
    r("stability", stability);
    r("speed", speed);
    r("flyTrailerContainer", flyTrailerContainer);
    r("maxFlameForceMultiplier", maxFlameForceMultiplier);
}

void SpaceShipController::Start() { SetUp(); }

// Runs once, from Start or the first Move, whichever comes first. The flag goes up before the
// work, so a ship without a body logs its error once and is not tried again.
void SpaceShipController::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    GameObject& self = GetGameObject();
    Transform* roll = self.GetTransform().Find("RollRotater");
    RollRotaterObject = roll ? &roll->GetGameObject() : nullptr;
    if (!roll) Log::error("SpaceShipController on '{}': no child \"RollRotater\"", self.Name());
    RoadMask = Layers::GetMask({"Road"});
    rb = GetComponent<Rigidbody>();
    if (!rb) {
        Log::error("SpaceShipController on '{}': no rigid body; the ship cannot fly", self.Name());
        return;
    }
    if (GameObject* com = CenterofMass.Get()) rb->SetCenterOfMass(com->GetTransform().LocalPosition());
    rb->maxAngularVelocity = kMaxAngularVelocity;

    const float dt = StepLength();
    if (!(rb->drag > 0.0f && rb->drag < 1.0f / dt))
        Log::error("SpaceShipController on '{}': drag {} must lie between 0 and {}; the engine has no force",
                   self.Name(), rb->drag, 1.0f / dt);
    g_OriginalDrag = rb->drag;
    g_OriginalAngularDrag = rb->angularDrag;
    CalculateMaxEnginePower(0.0f);
    CalculateBalanceEquationParams();
    limitAngle = (55.0f - std::min(desiredVelocity, 40.0f)) * 0.5f;

    flyTrails.clear();
    if (GameObject* trails = flyTrailerContainer.Get()) flyTrails = trails->GetComponentsInChildren<TrailRenderer>(false);
    desiredFlyTrailTime = 0.4f;

    engineBurners.clear();
    Transform* burner = roll ? roll->Find("EngineBurner") : nullptr;
    EngineBurnerObj = burner ? &burner->GetGameObject() : nullptr;
    if (burner) {
        if (Transform* flame = burner->Find("Flame"))
            if (auto* ps = flame->GetGameObject().GetComponent<ParticleSystem>()) engineBurners.push_back(ps);
        if (Transform* inner = burner->Find("Flame/Flame"))
            if (auto* ps = inner->GetGameObject().GetComponent<ParticleSystem>()) engineBurners.push_back(ps);
        // Ships with more than one engine carry the other nozzles' flames below too.
        for (ParticleSystem* ps : burner->GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
            if (std::find(engineBurners.begin(), engineBurners.end(), ps) == engineBurners.end()) engineBurners.push_back(ps);
    }
    for (ParticleSystem* ps : engineBurners) {
        ps->Main().forceOverLifetimeEnabled = true;
        ps->Main().force.z = 0.0f;
    }
}

// ForwardSpeed must be fresh for drag, yaw and bank. CalculateDrag comes before ApplyForce, which
// may set the drag to 0, and the velocity is set last so that it follows a nose just turned by
// YawRotation.
void SpaceShipController::Move(const ShipInput& in) {
    input = in;
    // The owner's step calls this; when the fixed steps are profiled, the flight
    // (hover rays included) counts for this class, not for the owner.
    StepProfile::Scope profiled(typeid(SpaceShipController));
    if (!setUp_) SetUp();
    if (!rb) return;
    ThrottleInput = in.throttle;
    YawInput = in.yaw;
    RollInput = -in.roll;
    CalculateForwardSpeed();
    ControlThrottle();
    CalculateDrag();
    Hovering();
    ApplyForce();
    if (usePhysicsForYawRot)
        ApplyTorque();
    else
        YawRotation();
    RollRotation();
    UpdateVeloDirection();
}

void SpaceShipController::CalculateForwardSpeed() {
    const Vec3 local = GetTransform().InverseTransformDirection(rb->Velocity());
    ForwardSpeed = std::max(kMinForwardSpeed, local.z);
    // Uses the real speed, not the floored one: 15 m/s of 30 gives -0.5, and a standing or
    // reversing ship gives 0.
    const float drift = desiredVelocity > 0 ? Mathf::Clamp(-local.z / desiredVelocity, -1.0f, 0.0f) : 0.0f;
    for (ParticleSystem* ps : engineBurners) ps->Main().force.z = drift * maxFlameForceMultiplier;
}

// Power needs two ramps at once. braking reaches 1 after 20 steps with input and takes 100 without
// to fall back to 0; throttle keeps its value when the input is released, so power then fades
// through braking alone.
void SpaceShipController::ControlThrottle() {
    throttle = Mathf::Clamp01(throttle + ThrottleInput * Time::DeltaTime() * g_ThrottleChangeSpeed);
    braking = Mathf::Clamp01(braking + (ThrottleInput != 0.0f ? kBrakingRise : -kBrakingFall));
    EnginePower = braking * throttle * MaxEnginePower;
}

void SpaceShipController::CalculateDrag() {
    if (!isFly && !AirBrakes) rb->drag = airBrakesEffect * g_OriginalDrag;
    rb->angularDrag = g_OriginalAngularDrag * (1.0f + ForwardSpeed / 12.0f);
}

void SpaceShipController::Hovering() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return;
    Transform& self = GetTransform();
    RaycastHit hit;
    for (std::size_t i = 0; i < thrusters.size(); ++i) {
        GameObject* thruster = thrusters[i].Get();
        if (!thruster) continue;
        const Transform& t = thruster->GetTransform();
        const Vec3 origin = t.Position();
        if (world->Raycast(origin, -t.Up(), desiredHeight, hit, RoadMask, QueryTriggers::Ignore, rb)) {
            // A spring: with a 0.8 m ray, a hit at 0.2 m pushes with 75 percent of the strength,
            // and one at full length with nothing.
            rb->AddForceAtPosition(self.Up() * (thrusterStrenght * (1.0f - hit.distance / desiredHeight)), origin);
            continue;
        }
        const float pitch = self.EulerAngles().x;
        // A raised nose reads as 270 or more and passes. This return and the next end the whole
        // loop, so later thrusters get no force in this step.
        if (pitch > limitAngle && pitch < 270.0f) return;  // nose too far down: no push this step
        if (!isFly) return;
        const float push = i < 2 ? frontDownardForce : backDownardForce;
        rb->AddForceAtPosition(-self.Up() * push, origin);
        Stabilize();
    }
}

// Turns the up axis ahead by the current spin over stability / speed seconds, 0.15 by default, so
// 1 rad/s counts as 8.6 degrees. The cross product with world up gives the righting axis;
// projecting it on the nose keeps the roll part and leaves pitch alone.
void SpaceShipController::Stabilize() {
    Transform& self = GetTransform();
    const Vec3 w = rb->AngularVelocity();
    const float degrees = Vector::Magnitude(w) * kRadToDeg * stability / speed;
    const Vec3 predictedUp = Rotation::AngleAxis(degrees, w) * self.Up();
    const Vec3 correction = Vector::Project(glm::cross(predictedUp, Axis::Up), self.Forward());
    rb->AddTorque(correction * speed * speed);
}

// The centre ray decides whether the ship flies. In the air there is no engine push and no drag,
// and CurrentSpeed keeps its last road value. isFly changes after the tests on it, so a landing or
// take-off starts its trail fade once.
void SpaceShipController::ApplyForce() {
    PhysicsWorld* world = PhysicsWorld::Find();
    Transform& self = GetTransform();
    RaycastHit hit;
    const bool ground = world && world->Raycast(self.Position(), -self.Up(), desiredHeight + kCentreRayExtra, hit,
                                                RoadMask, QueryTriggers::Ignore, rb);
    if (ground) {
        rb->AddForce(self.Forward() * EnginePower);
        CurrentSpeed = Vector::Magnitude(rb->Velocity());
        if (isFly) {
            // With air brakes on, CalculateDrag leaves the drag alone; give back
            // the drag that the take-off set to 0, or the speed runs away.
            if (AirBrakes) rb->drag = airBrakesEffect * g_OriginalDrag;
            StartTrailFade(desiredFlyTrailTime, 0.0f, false);
        }
        isFly = false;
    } else {
        rb->drag = 0.0f;
        if (!isFly) StartTrailFade(0.0f, desiredFlyTrailTime, true);
        isFly = true;
    }
}

void SpaceShipController::StartTrailFade(float initial, float end, bool stayActive) {
    GameObject* container = flyTrailerContainer.Get();
    if (!container) return;
    container->SetActive(true);
    // A landing fade still running would write the same trails and hide the container in the
    // middle of a new flight.
    StopRoutines("flyTrailerRendererOn");
    StartRoutine(flyTrailerRendererOn(initial, end, stayActive), "flyTrailerRendererOn");
}

void SpaceShipController::ApplyTorque() { rb->AddTorque(GetTransform().Up() * (YawInput * ForwardSpeed * g_YawEffect)); }

void SpaceShipController::YawRotation() {
    Transform& self = GetTransform();
    Quat q = Rotation::AngleAxis(YawInput, self.Up()) * self.Rotation();
    q.y = Mathf::Clamp(q.y, -maxYawQuat, maxYawQuat);
    self.SetRotation(Rotation::Normalized(q));
}

// By default an input of 1 at 30 m/s asks for 24 degrees; the visible child closes a tenth of the
// gap per step, and the body itself is not banked.
void SpaceShipController::RollRotation() {
    RollInput = RollInput * ForwardSpeed * g_RollEffect;
    const float target = Mathf::Clamp(RollInput, -maxRollAngle, maxRollAngle);
    GameObject* roll = RollRotaterObject.Get();
    if (!roll) return;
    Transform& t = roll->GetTransform();
    const Vec3 e = t.LocalEulerAngles();
    t.SetLocalRotation(Rotation::Slerp(t.LocalRotation(), Rotation::Euler(e.x, e.y, target), kRollLerp));
}

// Replaces the whole velocity, so side slip and speed gained by falling are dropped.
void SpaceShipController::UpdateVeloDirection() { rb->SetVelocity(GetTransform().Forward() * CurrentSpeed); }

Routine SpaceShipController::flyTrailerRendererOn(float initial, float end, bool stayActive) {
    float t = 0.0f;
    do {
        t += StepLength() / desiredFlyTrailTime;
        const float length = Mathf::Lerp(initial, end, t);
        for (TrailRenderer* trail : flyTrails) trail->SetTime(length);
        co_await WaitPhysicsStep();
    } while (t < 1.0f);
    if (!stayActive)
        if (GameObject* container = flyTrailerContainer.Get()) container->SetActive(false);
}

// Each line runs from 0 at the minimum distance to the full speed change at a or b. With -0.6, a =
// 400 and a minimum of 20, the slope rounds to -0.0016 and the constant is 0.04. Taking the
// constant from the rounded slope keeps the line at -0.6 for 400.
void SpaceShipController::CalculateBalanceEquationParams() {
    frontMaxSpeed = Random::Range(-0.6f, -0.55f) + extraFrontMaxSpeedFactor;
    const float a = static_cast<float>(Random::Range(380, 420));
    frontMinDistance = static_cast<float>(Random::Range(20, 31));
    backMaxSpeed = Random::Range(0.8f, 1.0f);
    const float b = static_cast<float>(Random::Range(220, 280));
    backMinDistance = static_cast<float>(Random::Range(8, 13));
    frontSlope_m = Round4(frontMaxSpeed / (a - frontMinDistance));
    frontConstantParam_b = Round4(frontMaxSpeed - a * frontSlope_m);
    backSlope_m = Round4(backMaxSpeed / (b - backMinDistance));
    backConstantParam_b = Round4(backMaxSpeed - b * backSlope_m);
}

// s is a squared distance: with the example values of CalculateBalanceEquationParams, 100 (10 m)
// takes 0.12 m/s off the top speed. Past 10000 the ground drag can grow as well, to 1.4183 times
// at 20000, while MaxEnginePower still counts on the original drag, so the ship slows much more.
void SpaceShipController::FrontShipsSpeedBalance(float s) {
    const float extra = s < frontMinDistance ? 0.0f : Mathf::Clamp(frontSlope_m * s + frontConstantParam_b, frontMaxSpeed, 0.0f);
    CalculateMaxEnginePower(extra);
    airBrakesEffect = s <= 10000.0f ? 1.0f : Mathf::Clamp(s * 5.0f / 100000.0f + 0.4183f, 1.0f, 1.5f);
}

void SpaceShipController::BackShipsSpeedBalance(float s) {
    const float extra = s < backMinDistance ? 0.0f : Mathf::Clamp(backSlope_m * s + backConstantParam_b, 0.0f, backMaxSpeed);
    CalculateMaxEnginePower(extra);
    // Clears a higher drag left by an earlier FrontShipsSpeedBalance.
    airBrakesEffect = 1.0f;
}

// Gives the force that holds the wanted speed when a step adds force and then scales by 1 - drag *
// dt. Mass 1, drag 1, 30 m/s and 0.02 s give 30.61, and (30 + 0.61) * 0.98 is 30 again.
void SpaceShipController::CalculateMaxEnginePower(float extra) {
    if (!rb) return;
    const float dt = StepLength();
    // The live drag may be 0 or scaled just now, so the remembered one counts after set-up.
    const float drag = setUp_ && g_OriginalDrag > 0 ? g_OriginalDrag : rb->drag;
    const float denominator = 1.0f - drag * dt;
    MaxEnginePower = denominator > 0 ? (desiredVelocity + extra) * rb->mass * drag / denominator : 0.0f;
}

}  // namespace nova
