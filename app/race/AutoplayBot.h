#pragma once
// Drives the player's ship the way a person would, through the player's
// controls only: every frame, before the physics steps, it works out the ship
// input it wants (steering along the road towards a point ahead, a little
// inside the bends, over the boost pads it can reach, round ships, obstacles
// and the meteors where they will be when it gets there; fire per item slot)
// and hands it over as a finger would, on the virtual axis "Horizontal" and
// the slots' fire buttons. It fires a gun or a
// beam while a computer ship is ahead in reach, launches a missile at a ship
// within reach, drops a bomb on a ship close behind, and raises the shield
// when a missile homes on it (or, so every item gets used, when an item has
// been held for long). The throttle comes from automatic acceleration.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/model/ShipInput.h"

#include <utility>
#include <vector>

namespace nova {

class Collider;
class Engine;
class FireButtonEvents;
class GameObject;
class InputSystem;
class TrackCurve;
class TrackInfo;
struct TrackFrame;

class AutoplayBot {
public:
    float lookAheadMetres = 9.0f;   // at standstill
    float lookAheadSeconds = 0.55f; // of travel at the current speed
    float fullLockDegrees = 22.0f;  // heading error that gives full steering
    float yawDamping = 0.15f;
    float fullLockYawRate = 50.0f;  // degrees per second the ship turns at full steering
    float turnInSeconds = 0.3f;     // how far ahead the bend is read for the feed-forward       // seconds: the turn rate's share of the heading error
    float insideFraction = 0.1f;    // of the half width, towards the inside of bends
    float centring = 6.0f;          // degrees of heading per half width off the chosen line
    float avoidAhead = 45.0f;       // metres ahead in which other ships are kept clear of
    float avoidWidth = 4.0f;        // lateral gap kept from another ship
    bool useItems = true;
    bool steers = true;             // off: hands off the controls (it still follows where the ship is)
    float heldItemReach = 4.0f;     // seconds an item is kept for a target before it is used anyway
    float boostAhead = 60.0f;       // metres ahead in which a boost pad draws the line to it
    float meteorAhead = 70.0f;      // metres ahead in which meteors are kept clear of
    float meteorClearance = 1.8f;   // metres kept between the hull and a meteor, up and across
    float meteorDriftDamping = 1.0f;  // against sliding across the road while rounding a meteor

    explicit AutoplayBot(InputSystem& input) : input_(input) {}
    // Runs Tick at the start of every frame of `engine`.
    void Attach(Engine& engine);
    void Tick();

    float Steering() const { return steering_; }
    const ShipInput& Intent() const { return intent_; }
    float TrackDistance() const { return distance_; }
    // Seconds the ship has been off the road (beyond its edges, below it or
    // far above it) without a break, and the longest such time so far.
    float OffRoadSeconds() const { return offRoad_; }
    float LongestOffRoadSeconds() const { return longestOffRoad_; }

private:
    void Steer(GameObject& ship, const TrackCurve& curve);
    float ClearLine(GameObject& ship, const TrackFrame& here, float wanted) const;
    // Meteors (triggers under a root tagged "Meteor"): found now and then,
    // their motion sampled every frame, and the stretch of road across that
    // each one will sweep before the ship reaches it added to the blocked lines.
    void FindMeteors();
    void TrackMeteors();
    void BlockMeteors(const Vec3& position, const TrackFrame& here, float ownSpeed) const;
    float MeteorLookAhead(float speed) const;
    float MeteorDrift(GameObject& ship, const TrackFrame& here) const;
    float MeteorCost(float line, float shipLateral, float ownSpeed) const;
    // The lateral offset of the nearest boost pad ahead, if one is in reach.
    bool BoostLine(const TrackCurve& curve, float& lateral) const;
    void FollowAlong(const Vec3& position, const TrackCurve& curve);
    void WatchOffRoad(GameObject& ship, const TrackCurve& curve);
    // Which item slots to fire this frame.
    void ChooseFire(GameObject& ship);
    // Hands the intent to the controls: the axis and the fire buttons.
    void Apply();

    // What the bot looks at, found once (ships again now and then).
    void Refresh(Engine& engine);
    struct Obstacle {
        Vec3 centre{0.0f};
        Vec3 half{0.0f};
    };

    InputSystem& input_;
    Ref<TrackInfo> track_;
    std::vector<Obstacle> obstacles_;
    struct BoostPad {
        float distance = 0;  // along the centre line
        float lateral = 0;   // of its centre
    };
    std::vector<BoostPad> boosts_;
    struct Meteor {
        Ref<Collider> collider;
        Vec3 at{0.0f};
        Vec3 velocity{0.0f};
        Vec3 acceleration{0.0f};  // they swing and circle: where they will be is read to second order
        float radius = 1;
    };
    std::vector<Meteor> meteors_;
    double meteorsSampledAt_ = -1;
    struct MeteorBlock {
        float lateral = 0;  // the middle of the lane it sweeps
        float half = 0;     // the half width kept clear of that middle
        float along = 0;    // metres ahead
    };
    mutable std::vector<MeteorBlock> meteorBlocks_;
    mutable std::vector<Vec3> centresAhead_;  // the centre line BlockMeteors searches, a metre apart
    mutable float meteorAhead_ = -1;  // metres to the nearest meteor in the way, -1 when none
    bool padsPlaced_ = false;
    std::vector<GameObject*> found_;  // scratch of Refresh
    mutable std::vector<std::pair<float, float>> blocked_;  // lateral, half width
    long long refreshedAt_ = -1000;
    mutable float lastLine_ = 0;
    float steering_ = 0;
    float distance_ = 0;
    bool located_ = false;
    float offRoad_ = 0, longestOffRoad_ = 0;
    double lastWatch_ = -1;
    ShipInput intent_;
    Ref<FireButtonEvents> buttons_[ShipInput::kItemSlots];
    int heldItem_[ShipInput::kItemSlots] = {-1, -1};
    double heldSince_[ShipInput::kItemSlots] = {0, 0};
};

}  // namespace nova
