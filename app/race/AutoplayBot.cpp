#include "app/race/AutoplayBot.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/controls/FireButtonEvents.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "scenery/track/TrackCurve.h"
#include "scenery/track/TrackInfo.h"
#include "state/config/Weapon.h"
#include "weapons/items/Inventory.h"
#include "weapons/missiles/DestroyGuidedMissile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nova {

namespace {
// The distance along the centre line in [from, to], in steps of `step`, of the
// point nearest to `position`, with its squared distance; centre(i, d) gives
// the i-th point visited, at distance d.
template <typename Centre>
std::pair<float, float> NearestOf(const TrackCurve& curve, const Vec3& position, float from, float to, float step,
                                  Centre centre) {
    float best = from, bestD = 1e30f;
    std::size_t i = 0;
    for (float d = from; d <= to; d += step, ++i) {
        const float dist = Vector::SqrMagnitude(centre(i, d) - position);
        if (dist < bestD) {
            bestD = dist;
            best = d;
        }
    }
    return {curve.Wrap(best), bestD};
}

std::pair<float, float> Nearest(const TrackCurve& curve, const Vec3& position, float from, float to, float step) {
    return NearestOf(curve, position, from, to, step, [&curve](std::size_t, float d) { return curve.CentreAt(d); });
}

// A distance found in steps of 2 to 4 m, narrowed down to an eighth of a metre.
float Refine(const TrackCurve& curve, const Vec3& position, float d) {
    d = Nearest(curve, position, d - 2.0f, d + 2.0f, 0.5f).first;
    return Nearest(curve, position, d - 0.5f, d + 0.5f, 0.125f).first;
}
}  // namespace

void AutoplayBot::Attach(Engine& engine) {
    engine.AddFrameHook([this] { Tick(); });
}

void AutoplayBot::Refresh(Engine& engine) {
    if (!track_) {
        // A new race scene (a restart, or the next level of the career): its own pads and line.
        track_ = engine.FindObjectOfType<TrackInfo>();
        padsPlaced_ = false;
        boosts_.clear();
        located_ = false;
        refreshedAt_ = -1000;
    }
    if (Time::FrameCount() - refreshedAt_ < 50) return;
    refreshedAt_ = Time::FrameCount();
    obstacles_.clear();
    GameObject::FindGameObjectsWithTag("Obstacles", found_);
    for (GameObject* o : found_) {
        Collider* c = o->GetComponent<Collider>();
        if (!c || c->isTrigger) continue;
        const Bounds b = c->GetBounds();
        obstacles_.push_back({(b.min + b.max) * 0.5f, (b.max - b.min) * 0.5f});
    }
    FindMeteors();
    // The pads stay where the track put them: placed along the centre line once.
    TrackInfo* track = track_.Get();
    if (padsPlaced_ || !track || !track->curve) return;
    padsPlaced_ = true;
    GameObject::FindGameObjectsWithTag("BoostRegion", found_);
    for (GameObject* o : found_) {
        Collider* c = o->GetComponent<Collider>();
        if (!c || !c->isTrigger) continue;  // the pads' group and their visuals
        const Bounds b = c->GetBounds();
        const Vec3 centre = (b.min + b.max) * 0.5f;
        const float along = Refine(*track->curve, centre, Nearest(*track->curve, centre, 0, track->curve->Length(), 2.0f).first);
        const TrackFrame f = track->curve->Frame(along);
        boosts_.push_back({along, glm::dot(centre - f.position, f.right)});
    }
}

bool AutoplayBot::BoostLine(const TrackCurve& curve, float& lateral) const {
    float nearest = boostAhead;
    bool found = false;
    for (const BoostPad& pad : boosts_) {
        float ahead = pad.distance - distance_;  // the pad's centre; kept until the ship is past most of it
        if (ahead < -0.5f * curve.Length()) ahead += curve.Length();
        if (ahead > 0.5f * curve.Length()) ahead -= curve.Length();
        if (ahead < -3.0f || ahead > nearest) continue;
        nearest = ahead;
        lateral = pad.lateral;
        found = true;
    }
    return found;
}

void AutoplayBot::Tick() {
    HelperScript* director = HelperScript::Instance();
    GameObject* ship = director ? director->playerShip.Get() : nullptr;
    Engine* engine = Engine::TryGet();
    const RaceState& race = RaceState::Current();
    if (engine && director && race.CountdownDone()) Refresh(*engine);
    TrackInfo* track = track_.Get();
    if (!ship || !track || !track->curve || !race.CountdownDone() || race.Finished()) {
        steering_ = 0;
        input_.SetVirtualAxis("Horizontal", 0);
        return;
    }
    if (steers) {
        TrackMeteors();
        Steer(*ship, *track->curve);
        intent_.yaw = intent_.roll = steering_;
        ChooseFire(*ship);
    } else {
        const Vec3 p = ship->GetTransform().Position();
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) FollowAlong(p, *track->curve);
        steering_ = 0;
        intent_ = ShipInput{};
    }
    WatchOffRoad(*ship, *track->curve);
    Apply();
}

void AutoplayBot::WatchOffRoad(GameObject& ship, const TrackCurve& curve) {
    const double now = Time::GameTime();
    const float dt = lastWatch_ < 0 ? 0.0f : static_cast<float>(now - lastWatch_);
    lastWatch_ = now;
    const TrackFrame here = curve.Frame(distance_);
    const Vec3 offset = ship.GetTransform().Position() - here.position;
    const float lateral = glm::dot(offset, here.right), height = glm::dot(offset, here.up);
    const bool on = std::abs(lateral) <= here.halfWidth + 0.5f && height > -3.0f && height < 14.0f;
    offRoad_ = on ? 0.0f : offRoad_ + dt;
    longestOffRoad_ = std::max(longestOffRoad_, offRoad_);
}

void AutoplayBot::Apply() {
    input_.SetVirtualAxis("Horizontal", intent_.yaw);
    for (int slot = 0; slot < ShipInput::kItemSlots; ++slot) {
        if (!buttons_[slot] && intent_.Fires(slot)) buttons_[slot] = FireButtonEvents::ForSlot(slot);
        FireButtonEvents* button = buttons_[slot].Get();
        if (!button) continue;
        if (intent_.Fires(slot) && !button->isClicked)
            button->Press(FireSource::Bot);
        else if (!intent_.Fires(slot) && button->isClicked)
            button->Release();
    }
}

void AutoplayBot::ChooseFire(GameObject& ship) {
    intent_.fire = {};
    const Inventory* inventory = useItems ? ship.GetComponent<Inventory>() : nullptr;
    const HelperScript* director = HelperScript::Instance();
    if (!inventory || !director) return;
    const Transform& t = ship.GetTransform();
    // The nearest computer ship ahead within a cone, and the nearest close behind.
    float ahead = 1e9f, aheadAngle = 180.0f, behind = 1e9f;
    director->ForEachShip([&](GameObject& other) {
        if (&other == &ship || !other.CompareTag("Enemy") || !other.ActiveInHierarchy()) return;
        const Vec3 local = t.InverseTransformPoint(other.GetTransform().Position());
        const float distance = Vector::Magnitude(local);
        if (local.z > 0) {
            const float angle = std::abs(std::atan2(local.x, local.z)) * Mathf::Rad2Deg;
            if (distance < ahead && angle < 25.0f) {
                ahead = distance;
                aheadAngle = angle;
            }
        } else if (distance < behind) {
            behind = distance;
        }
    });
    auto homedOn = [&ship] {
        for (const Ref<DestroyGuidedMissile>& r : DestroyGuidedMissile::Enabled()) {
            const DestroyGuidedMissile* m = r.Get();
            if (m && !m->IsDestroying() && m->GetGameObject().ActiveInHierarchy() && m->Homing() &&
                m->Target() == &ship)
                return true;
        }
        return false;
    };
    const double now = Time::GameTime();
    for (int slot = 0; slot < inventory->SlotCount() && slot < ShipInput::kItemSlots; ++slot) {
        const Item& item = inventory->inventory[static_cast<std::size_t>(slot)];
        const int id = item.IsEmpty() ? -1 : item.itemID;
        if (id != heldItem_[slot]) {
            heldItem_[slot] = id;
            heldSince_[slot] = now;
        }
        const std::optional<Weapon> weapon = WeaponAt(id);
        if (!weapon) continue;
        const bool longHeld = now - heldSince_[slot] > heldItemReach;
        bool fire = false;
        switch (*weapon) {
            case Weapon::Bullet: fire = (ahead < 70.0f && aheadAngle < 12.0f) || longHeld; break;
            case Weapon::PlasmaBeam:
            case Weapon::LightningGun: fire = (ahead < 45.0f && aheadAngle < 10.0f) || longHeld; break;
            case Weapon::GuidedMissile: fire = ahead < 45.0f || longHeld; break;
            case Weapon::Bomb: fire = behind < 10.0f || longHeld; break;
            case Weapon::Shield: fire = longHeld || homedOn(); break;
        }
        intent_.SetFire(slot, fire);
    }
}

// Keeps the distance along the centre line of the point nearest to the ship:
// a search a little behind and well ahead of the last one (the whole loop the
// first time, or when the ship was put somewhere else).
void AutoplayBot::FollowAlong(const Vec3& position, const TrackCurve& curve) {
    std::pair<float, float> found;
    if (located_) found = Nearest(curve, position, distance_ - 4.0f, distance_ + 16.0f, 2.0f);
    if (!located_ || found.second > 30.0f * 30.0f) found = Nearest(curve, position, 0, curve.Length(), 4.0f);
    distance_ = Refine(curve, position, found.first);
    located_ = true;
}

// The lateral offset nearest to `wanted` that keeps clear of every other ship
// on the road ahead (within `avoidAhead` metres).
float AutoplayBot::ClearLine(GameObject& ship, const TrackFrame& here, float wanted) const {
    blocked_.clear();
    const Vec3 position = ship.GetTransform().Position();
    auto consider = [&](const Vec3& p, float halfWidth, float halfLength) {
        const float along = glm::dot(p - position, here.tangent);
        if (along < -2.0f - halfLength || along > avoidAhead + halfLength) return;
        blocked_.emplace_back(glm::dot(p - here.position, here.right), halfWidth);
    };
    // Ships ahead are kept clear of while we close on them (or are right behind).
    const Rigidbody* own = ship.GetComponent<Rigidbody>();
    const float ownSpeed = own ? glm::dot(own->Velocity(), here.tangent) : 0.0f;
    if (const HelperScript* director = HelperScript::Instance())
        director->ForEachShip([&](GameObject& other) {
            if (&other == &ship) return;
            const Vec3 p = other.GetTransform().Position();
            const Rigidbody* body = other.GetComponent<Rigidbody>();
            const float speed = body ? glm::dot(body->Velocity(), here.tangent) : 0.0f;
            const float gap = glm::dot(p - position, here.tangent);
            if (ownSpeed - speed > 2.0f || gap < 10.0f) consider(p, 1.5f, 2.0f);
        });
    for (const Obstacle& o : obstacles_) {
        const float across = std::abs(o.half.x * here.right.x) + std::abs(o.half.z * here.right.z);
        const float along = std::abs(o.half.x * here.tangent.x) + std::abs(o.half.z * here.tangent.z);
        consider(o.centre, across, along);
    }
    BlockMeteors(position, here, ownSpeed);
    if (blocked_.empty() && meteorBlocks_.empty()) return lastLine_ = wanted;
    const float shipLateral = glm::dot(position - here.position, here.right);
    // Round a meteor the ship may go nearer the edge.
    const float limit = std::max(0.0f, here.halfWidth - (meteorAhead_ > 0 ? 2.5f : 4.0f));
    float best = wanted, bestCost = 1e30f;
    for (float c = -limit; c <= limit; c += 0.5f) {
        // A line in the way of something costs more than any clear one, the
        // deeper the more: with no clear line the ship grazes rather than hits.
        float overlap = 0;
        for (const auto& [lateral, halfWidth] : blocked_)
            overlap += std::max(0.0f, halfWidth + avoidWidth * 0.5f - std::abs(c - lateral));
        // Near the wanted line, and near the line already taken (no swinging).
        const float cost = std::abs(c - wanted) + 0.5f * std::abs(c - lastLine_) + (overlap > 0 ? 1e4f + 1e3f * overlap : 0.0f) +
                           MeteorCost(c, shipLateral, ownSpeed);
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return lastLine_ = best;
}

void AutoplayBot::FindMeteors() {
    meteors_.erase(std::remove_if(meteors_.begin(), meteors_.end(), [](const Meteor& m) { return !m.collider; }),
                   meteors_.end());
    GameObject::FindGameObjectsWithTag("Meteor", found_);
    for (GameObject* o : found_) {
        Collider* c = o->GetComponent<Collider>();
        if (!c || !c->isTrigger || !c->GetTransform().Root().GetGameObject().CompareTag("Meteor")) continue;
        bool known = false;
        for (const Meteor& m : meteors_) known = known || m.collider.Get() == c;
        if (known) continue;
        const Bounds b = c->GetBounds();
        Meteor m;
        m.collider = c;
        m.at = (b.min + b.max) * 0.5f;
        m.radius = 0.5f * (b.max.x - b.min.x);
        meteors_.push_back(m);
    }
}

// Where each meteor is and how fast it goes (they swing, circle and sway).
void AutoplayBot::TrackMeteors() {
    const double now = Time::GameTime();
    const float dt = meteorsSampledAt_ < 0 ? 0.0f : static_cast<float>(now - meteorsSampledAt_);
    for (Meteor& m : meteors_) {
        Collider* c = m.collider.Get();
        if (!c || !c->GetGameObject().ActiveInHierarchy()) continue;
        const Bounds b = c->GetBounds();
        const Vec3 at = (b.min + b.max) * 0.5f;
        if (dt > 1e-4f) {
            const Vec3 velocity = (at - m.at) / dt;
            // Bounded: the first sample of a meteor starts from rest.
            m.acceleration = Vector::ClampMagnitude((velocity - m.velocity) / dt, 10.0f);
            m.velocity = velocity;
        }
        m.at = at;
        m.radius = 0.5f * (b.max.x - b.min.x);
    }
    meteorsSampledAt_ = now;
}

constexpr float kHullHalfWidth = 1.2f;
constexpr float kHullHalfHeight = 0.6f;

// A meteor at the ship's height on the road ahead blocks the lines between
// where it is now and where it will be when the ship gets level with it.
void AutoplayBot::BlockMeteors(const Vec3& position, const TrackFrame& here, float ownSpeed) const {
    meteorAhead_ = -1;
    meteorBlocks_.clear();
    const TrackInfo* track = track_.Get();
    if (!track || !track->curve) return;
    const TrackCurve& curve = *track->curve;
    const float shipHeight = glm::dot(position - here.position, here.up);
    const float speed = std::max(ownSpeed, 5.0f);
    // The stretch of centre line searched for each meteor, sampled once for all.
    const float from = distance_ - 5.0f, to = distance_ + meteorAhead + 5.0f;
    centresAhead_.clear();
    for (const Meteor& m : meteors_) {
        const Collider* c = m.collider.Get();
        if (!c || !c->GetGameObject().ActiveInHierarchy()) continue;
        if (Vector::SqrMagnitude(m.at - position) > (meteorAhead + 10.0f) * (meteorAhead + 10.0f)) continue;
        if (centresAhead_.empty())
            for (float d = from; d <= to; d += 1.0f) centresAhead_.push_back(curve.CentreAt(d));
        // How far along the road it is (the road bends: not along the nose).
        const float d =
            NearestOf(curve, m.at, from, to, 1.0f, [this](std::size_t i, float) { return centresAhead_[i]; }).first;
        float along = d - distance_;
        if (along < -0.5f * curve.Length()) along += curve.Length();
        if (along < -m.radius || along > meteorAhead + m.radius) continue;
        const float t = std::min(2.0f, std::max(0.0f, along) / speed);
        const Vec3 then = m.at + m.velocity * t + m.acceleration * (0.5f * t * t);
        const TrackFrame there = curve.Frame(d);
        const float reach = m.radius + meteorClearance + kHullHalfHeight;
        auto height = [&](const Vec3& p) { return glm::dot(p - there.position, there.up); };
        if (std::min(height(m.at), height(then)) - reach > shipHeight || std::max(height(m.at), height(then)) + reach < shipHeight)
            continue;  // it passes over (or under) the ship
        const float now = glm::dot(m.at - there.position, there.right);
        const float later = glm::dot(then - there.position, there.right);
        meteorBlocks_.push_back({0.5f * (now + later), 0.5f * std::abs(later - now) + m.radius + meteorClearance + kHullHalfWidth, along});
        if (along > 0 && (meteorAhead_ < 0 || along < meteorAhead_)) meteorAhead_ = along;
    }
}

// A line through a meteor costs more than any other (a ship in the way is
// better than a meteor), and so does one on the other side of a meteor that
// is too near to be crossed in time.
float AutoplayBot::MeteorCost(float c, float shipLateral, float ownSpeed) const {
    float cost = 0;
    for (const MeteorBlock& m : meteorBlocks_) {
        const float overlap = m.half - std::abs(c - m.lateral);
        if (overlap > 0) cost += 1e5f + 1e4f * overlap;
        // Near: the side the ship is on (its centre's side when it is already in the lane).
        const bool near = m.along < std::max(ownSpeed, 5.0f) * 1.5f;
        if (near && (shipLateral < m.lateral) != (c < m.lateral)) cost += 5e4f;
    }
    return cost;
}

// Rounding a meteor the ship must not slide across its new line: the angle
// (degrees) its travel makes with the road, to be steered against.
float AutoplayBot::MeteorDrift(GameObject& ship, const TrackFrame& here) const {
    const Rigidbody* body = ship.GetComponent<Rigidbody>();
    if (!body) return 0;
    const Vec3 v = body->Velocity();
    const float drift = std::atan2(glm::dot(v, here.right), std::max(5.0f, glm::dot(v, here.tangent))) * Mathf::Rad2Deg;
    return std::isfinite(drift) ? meteorDriftDamping * drift : 0.0f;
}

// The look-ahead while rounding a meteor: short enough to be across in time.
float AutoplayBot::MeteorLookAhead(float speed) const {
    return Mathf::Clamp(0.6f * meteorAhead_, 6.0f, lookAheadMetres + speed * lookAheadSeconds);
}

void AutoplayBot::Steer(GameObject& ship, const TrackCurve& curve) {
    const Transform& t = ship.GetTransform();
    const Vec3 position = t.Position();
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        steering_ = 0;
        return;
    }
    FollowAlong(position, curve);
    float speed = 0;
    if (Rigidbody* body = ship.GetComponent<Rigidbody>()) speed = glm::length(body->Velocity());
    if (!std::isfinite(speed)) speed = 0;
    const TrackFrame here = curve.Frame(distance_);
    const TrackFrame ahead = curve.Frame(curve.Wrap(distance_ + lookAheadMetres + speed * lookAheadSeconds));
    // Aim a little to the inside of the bend ahead, never off the road, and
    // round the ships in the way.
    float wanted = Mathf::Clamp(curve.CurvatureAt(ahead.distance) * 600.0f, -insideFraction, insideFraction) * ahead.halfWidth;
    float pad = 0;
    if (BoostLine(curve, pad)) wanted = Mathf::Clamp(pad, -0.7f * ahead.halfWidth, 0.7f * ahead.halfWidth);
    const float line = ClearLine(ship, here, wanted);
    // A meteor in the way: be on the new line by the time it is reached.
    const Vec3 target = meteorAhead_ > 0 ? curve.Frame(curve.Wrap(distance_ + MeteorLookAhead(speed))).At(line, 0.8f)
                                         : ahead.At(line, 0.8f);
    const Vec3 up = here.up;
    const Vec3 forward = Vector::ProjectOnPlane(t.Forward(), up);
    const Vec3 toTarget = Vector::ProjectOnPlane(target - position, up);
    float angle = Vector::SignedAngle(forward, toTarget, up);
    // Drifting towards an edge: lean back to the middle.
    const float lateral = glm::dot(position - here.position, here.right);
    if (here.halfWidth > 0)
        angle -= Mathf::Clamp((lateral - line) / here.halfWidth, -1.0f, 1.0f) * centring * (meteorAhead_ > 0 ? 2.0f : 1.0f);
    if (meteorAhead_ > 0) angle -= MeteorDrift(ship, here);
    // Damped by the turn already under way, so the nose settles instead of swinging.
    float yawRate = 0;
    if (Rigidbody* body = ship.GetComponent<Rigidbody>()) yawRate = glm::dot(body->AngularVelocity(), up) * Mathf::Rad2Deg;
    if (std::isfinite(yawRate)) angle -= yawRate * yawDamping;
    // Feed-forward: the turn rate the bend just ahead needs at this speed.
    const float bend = curve.CurvatureAt(distance_ + speed * turnInSeconds);
    const float needed = speed * bend * Mathf::Rad2Deg / fullLockYawRate;
    steering_ = std::isfinite(angle) && std::isfinite(needed)
                    ? Mathf::Clamp(needed + angle / fullLockDegrees, -1.0f, 1.0f)
                    : 0.0f;
}

}  // namespace nova
