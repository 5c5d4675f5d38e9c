#include "flight/collision/SpaceShipCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "flight/model/SpaceShipController.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"

#include <cmath>

namespace nova {

namespace {

bool RootTagged(const Collider& c, const char* tag) {
    return const_cast<Collider&>(c).GetTransform().Root().GetGameObject().CompareTag(tag);
}

bool TouchesEnemy(const Collision& c) { return c.gameObject && c.gameObject->CompareTag("Enemy"); }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void SpaceShipCollision::Reflect(Reflector& r) {
    r("standartCollisionShakePower", standartCollisionShakePower);
    r("stuckSeconds", stuckSeconds);
    r("stuckSpeed", stuckSpeed);
    r("upsideDownSeconds", upsideDownSeconds);
}

void SpaceShipCollision::Awake() {
    spaceShipController = GetComponent<SpaceShipController>();
    rb = GetComponent<Rigidbody>();
    checkPointScript = GetComponent<CheckPointScript>();
    if (!spaceShipController) Log::error("SpaceShipCollision on '{}': no SpaceShipController", GetGameObject().Name());
    if (!rb) Log::error("SpaceShipCollision on '{}': no rigid body", GetGameObject().Name());
}

bool SpaceShipCollision::RaceFinished() const {
    const HelperScript* director = HelperScript::Instance();
    return director && director->isFinishGame;
}

void SpaceShipCollision::EnterScraping() {
    scraping_ = true;
    if (rb) rb->constraints = RigidbodyConstraints::FreezeRotation;
    if (spaceShipController) spaceShipController->usePhysicsForYawRot = false;
}

void SpaceShipCollision::LeaveScraping() {
    scraping_ = false;
    if (rb) rb->constraints = RigidbodyConstraints::None;
    if (spaceShipController) spaceShipController->usePhysicsForYawRot = true;
}

// Levels the roll like the flight model's stabiliser, with a fixed look-ahead.
void SpaceShipCollision::LevelRoll() {
    if (!rb) return;
    const Transform& t = GetTransform();
    const Vec3 w = rb->AngularVelocity();
    const float speed = Vector::Magnitude(w);
    Vec3 predictedUp = t.Up();
    if (speed > 1e-6f) predictedUp = Rotation::AngleAxis(speed * 57.29578f * 0.3f * 0.5f, w / speed) * t.Up();
    const Vec3 torque = glm::cross(predictedUp, Vec3(0, 1, 0));
    const Vec3 forward = t.Forward();
    rb->AddTorque(forward * glm::dot(torque, forward) * 2.0f * 2.0f);
}

void SpaceShipCollision::OnCollisionEnter(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c) || RootTagged(*c.collider, "SideWalls") || RootTagged(*c.collider, "Obstacles")) EnterScraping();
}

void SpaceShipCollision::OnCollisionStay(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c)) {
        EnterScraping();
    } else if (RootTagged(*c.collider, "Road")) {
        LeaveScraping();
        LevelRoll();
    } else if (RootTagged(*c.collider, "SideWalls") || RootTagged(*c.collider, "Obstacles")) {
        EnterScraping();
    }
}

void SpaceShipCollision::OnCollisionExit(const Collision& c) {
    if (RaceFinished() || !c.collider) return;
    if (TouchesEnemy(c) || RootTagged(*c.collider, "SideWalls") || RootTagged(*c.collider, "Obstacles")) LeaveScraping();
}

void SpaceShipCollision::OnTriggerEnter(Collider& other) {
    if (RootTagged(other, "TrackBoundary")) ReturnToTrack();
}

void SpaceShipCollision::ReturnToTrack() {
    HelperScript* director = HelperScript::Instance();
    if (!director || !checkPointScript) return;
    director->PlaceObjToClosestTransform(*checkPointScript);
    if (rb) {
        // Back at a moderate speed along the course, so the hover thrusters take hold.
        const float speed = spaceShipController ? spaceShipController->desiredVelocity * 0.4f : 10.0f;
        rb->SetVelocity(GetTransform().Forward() * speed);
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    LeaveScraping();
    slowFor_ = invertedFor_ = 0;
    ++recoveries_;
}

void SpaceShipCollision::FixedUpdate() {
    const HelperScript* director = HelperScript::Instance();
    if (!director || !director->counterDownDone || director->isFinishGame || director->isDead || !rb) {
        slowFor_ = invertedFor_ = 0;
        return;
    }
    const float dt = Time::FixedDeltaTime();
    const Vec3 v = rb->Velocity();
    const Vec3 up = GetTransform().Up();
    if (!Finite(v) || !Finite(GetTransform().Position())) {
        ReturnToTrack();
        return;
    }
    slowFor_ = Vector::Magnitude(v) < stuckSpeed ? slowFor_ + dt : 0.0f;
    invertedFor_ = up.y < 0.0f ? invertedFor_ + dt : 0.0f;
    if (slowFor_ >= stuckSeconds || invertedFor_ >= upsideDownSeconds) {
        const Vec3 p = GetTransform().Position();
        Log::info("SpaceShipCollision: '{}' is stuck at ({:.1f}, {:.1f}, {:.1f}), up.y {:.2f}; back to its last checkpoint",
                  GetGameObject().Name(), p.x, p.y, p.z, up.y);
        ReturnToTrack();
    }
}

}  // namespace nova
