#pragma once
// Laps and ranks of the field. Every ship carries a CheckPointScript (derived
// from this class) that counts the checkpoints and laps it has passed; the
// player's ship also carries a RaceManager of exactly this class, which
// collects every tracker, ranks the ships three times a second, shows the
// wrong-way warning and then runs the computer ships' speed balance.
//
// The trackers and the manager share the fields below: on a tracker
// lastCheckPoint, nextCheckPoint and currentLap are the ship's own; only the
// manager fills shipList. Look the manager up by its exact class
// (GetComponentExact<RaceManager>), since a lookup that accepts derived
// classes may return the tracker on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace nova {

class CheckPointScript;
class Collider;
class GameObject;

class RaceManager : public Component {
public:
    // Every checkpoint volume in course order (index = checkpoint number),
    // replaced at each race's manager start. Shared by every tracker.
    static std::vector<Ref<Collider>> checkPoints;
    // Runs after each ranking pass (the computer ships' speed balance).
    static inline std::function<void(RaceManager&)> afterRankingPass;

    Ref<CheckPointScript> playerCheckPointScript;
    std::vector<Ref<CheckPointScript>> shipList;  // in rank order after each pass
    Ref<GameObject> WrongWayObj;
    int lastCheckPoint = -1;
    int nextCheckPoint = 0;
    int currentLap = 1;
    std::string shipStartPointPrefab = "CountDownStartRing";  // ring under each ship until the start
    float rankingDelay = 0.2f;     // seconds to the first ranking pass
    float rankingInterval = 0.3f;  // seconds between passes

    void Reflect(Reflector& r) override;
    void Start() override;

    // One ranking pass: the warning, the sort, the ranks, the speed balance.
    void RankingPass();
    int RankingPassCount() const { return rankingPasses_; }

    // Fills checkPoints from the colliders under the object tagged "CheckPoints".
    static void CollectCheckPoints();
    // Number of a checkpoint volume, or -1 when it is not one.
    static int CheckPointIndex(const Collider& collider);
    static int CheckPointCount() { return static_cast<int>(checkPoints.size()); }
    static Vec3 CheckPointPosition(int index);

protected:
    // A routine that calls `tick` after `delay` and then every `interval`
    // seconds of game time, without drift. Ends with the object.
    Routine RepeatEvery(float delay, float interval, std::function<void()> tick);

private:
    void ShowWrongWay();
    void SpawnStartPoints();
    int rankingPasses_ = 0;
};

}  // namespace nova
