#pragma once
// The flight model of every ship in a race, the player's and the computer
// ships': a rigid body that hovers on four spring thrusters, is pushed along its
// nose by the engine, turns by a yaw torque, banks its visible part into turns
// and levels its roll while airborne. The ship's owner calls Move once per
// physics step; everything else comes from the body's own state.
//
// The speed-balance fields (front/back lines) are drawn at set-up and used by
// the race manager's balance pass on computer ships.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/audio/EngineReadings.h"
#include "flight/model/ShipInput.h"

#include <cstdint>
#include <vector>

namespace nova {

class ParticleSystem;
class Rigidbody;
class TrailRenderer;

class SpaceShipController : public Component {
public:
    SpaceShipController();

    // Yaw by torque (true) or by turning the object directly (false).
    bool usePhysicsForYawRot = true;
    Ref<GameObject> CenterofMass;
    Rigidbody* rb = nullptr;
    Ref<GameObject> RollRotaterObject;
    bool AirBrakes = false;
    float g_OriginalDrag = 0;
    float g_OriginalAngularDrag = 0;
    float airBrakesEffect = 1;   // ground drag multiplier, 1 .. 1.5 (speed balance)
    float maxYawQuat = 1;
    float maxRollAngle = 45;     // degrees
    float YawInput = 0;
    float RollInput = 0;
    float g_YawEffect = 0.15f;
    float g_RollEffect = 0.8f;
    float ForwardSpeed = 0;      // m/s along the nose, never below 4
    float CurrentSpeed = 0;      // m/s, measured on the ground
    float desiredVelocity = 30;  // top speed, m/s (the director sets it at creation)
    float MaxEnginePower = 0;
    float EnginePower = 0;
    float g_ThrottleChangeSpeed = 0.3f;  // 1/s
    float ThrottleInput = 0;
    float throttle = 0.1f;
    float braking = 0;
    std::uint32_t RoadMask = 0;
    float desiredHeight = 0.8f;  // hover ray length, m
    std::vector<Ref<GameObject>> thrusters;  // 0, 1 front; 2 and up rear
    float thrusterStrenght = 250;
    bool isFly = false;
    float frontDownardForce = 5;
    float backDownardForce = 2.8f;
    float limitAngle = 0;        // degrees of nose-down pitch that end the airborne push
    float stability = 0.3f;
    float speed = 2;
    Ref<GameObject> flyTrailerContainer;
    std::vector<TrailRenderer*> flyTrails;
    float desiredFlyTrailTime = 0.4f;
    float maxFlameForceMultiplier = 1;
    Ref<GameObject> EngineBurnerObj;
    std::vector<ParticleSystem*> engineBurners;

    // Speed balance.
    float frontSlope_m = 0, backSlope_m = 0;
    float frontConstantParam_b = 0, backConstantParam_b = 0;
    float frontMaxSpeed = 0, frontMinDistance = 0;
    float backMaxSpeed = 0, backMinDistance = 0;
    float extraFrontMaxSpeedFactor = 0;

    void Reflect(Reflector& r) override;
    void Start() override;

    // The pilot's input: the owner writes it (fire may change at any time) and
    // Move flies one physics step of it; the weapon mounts read the fire part.
    ShipInput input;
    // One physics step of `in` (kept as `input`).
    void Move(const ShipInput& in);

    void CalculateBalanceEquationParams();
    void FrontShipsSpeedBalance(float sqrDistance);
    void BackShipsSpeedBalance(float sqrDistance);
    void CalculateMaxEnginePower(float extraVelocityFactor);

    // The trail fade: grows or shrinks every fly trail from `initial` to `end`
    // over desiredFlyTrailTime, then hides the container unless stayActive.
    // Ends at the end of the fade, when stopped by name, or with the ship.
    Routine flyTrailerRendererOn(float initial, float end, bool stayActive);

    // Set-up was done (the director may spawn ships after the first frame).
    bool IsSetUp() const { return setUp_; }
    // What the engine hum reads.
    EngineReadings& Readings() { return readings_; }

private:
    class Readout final : public EngineReadings {
    public:
        explicit Readout(const SpaceShipController& c) : c_(c) {}
        float EnginePower() const override { return c_.EnginePower; }
        float MaxEnginePower() const override { return c_.MaxEnginePower; }
        float ForwardSpeed() const override { return c_.ForwardSpeed; }

    private:
        const SpaceShipController& c_;
    };

    void SetUp();
    void CalculateForwardSpeed();
    void ControlThrottle();
    void CalculateDrag();
    void Hovering();
    void Stabilize();
    void ApplyForce();
    void ApplyTorque();
    void YawRotation();
    void RollRotation();
    void UpdateVeloDirection();
    void StartTrailFade(float initial, float end, bool stayActive);

    Readout readings_;
    bool setUp_ = false;
};

}  // namespace nova
