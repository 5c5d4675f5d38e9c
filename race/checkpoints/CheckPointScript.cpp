/*
 * Turns trigger events into a ship's lap and checkpoint progress. The enter handler moves
 * lastCheckPoint and nextCheckPoint forward or back and counts a lap at the wrap from the last
 * gate; the exit handler confirms the gate just left. A timer compares the ship's nose with the
 * course between those two gates, and its wrongWay result steers how the next gate is counted.
 * Gate numbers come from the list shared through RaceManager, so nothing counts until the manager
 * has filled it.
 */
#include "race/checkpoints/CheckPointScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"
#include "race/modes/AbstractRaceType.h"

#include <algorithm>

namespace nova {

void CheckPointScript::Reflect(Reflector& r) {
    r("headingDelay", headingDelay);
    r("headingInterval", headingInterval);
}

// Tracker start (not the manager's): the race mode and the heading timer.
void CheckPointScript::Start() {
    // The base Start is not called, so a tracker neither collects checkpoints nor ranks ships.
    raceType = Engine::Get().FindObjectOfType<AbstractRaceType>();
    StartRoutine(RepeatEvery(headingDelay, headingInterval, [this] { HeadingTick(); }), "WrongWayDetection");
}

void CheckPointScript::OnTriggerEnter(Collider& other) {
    if (!other.GetTransform().Root().GetGameObject().CompareTag("CheckPoints")) return;
    // Colliders under the tagged root that are not in the list give -1 and are ignored.
    const int s = CheckPointIndex(other);
    if (s >= 0) EnterCheckPoint(s);
}

void CheckPointScript::OnTriggerExit(Collider& other) {
    if (!other.GetTransform().Root().GetGameObject().CompareTag("CheckPoints")) return;
    const int s = CheckPointIndex(other);
    if (s >= 0) ExitCheckPoint(s);
}

bool CheckPointScript::Against(int from, int to) const {
    const Vec3 course = CheckPointPosition(to) - CheckPointPosition(from);
    // A negative dot product means more than 90 degrees between nose and course; exactly sideways
    // still passes as the right way.
    return glm::dot(course, GetTransform().Forward()) < 0.0f;
}

void CheckPointScript::EnterCheckPoint(int s) {
    const int n = CheckPointCount();
    if (n < 2 || s < 0 || s >= n) return;
    const int last = lastCheckPoint;
    // From the last gate, entering a different gate completes the lap. With 4 gates and last = 3,
    // entering 0 gives last = 0, next = 1 and one more lap; entering 3 again sets wrongWay and
    // steps back to last = 2, next = 3.
    if (last >= n - 1) {
        WrongWayDetection(s);
        if (!wrongWay) {
            lastCheckPoint = 0;
            nextCheckPoint = 1;
            ++currentLap;
            // The race mode is told after the counters change, so it sees the new lap number.
            if (AbstractRaceType* mode = raceType.Get()) mode->CheckRaceState(*this);
        } else {
            const int m = lastCheckPoint;
            lastCheckPoint = m - 1;
            nextCheckPoint = m;
        }
        return;
    }
    // A ship that has not passed gate 0 gets no credit for other gates. isFirstCheck then also
    // holds off the heading test and the exit update until gate 0 is entered the right way.
    if (last == -1 && s != 0) {
        isFirstCheck = true;
        firstCheckIndex = s;
        wrongWay = Against(s - 1, s);
        return;
    }
    WrongWayDetection(s);
    // Read after WrongWayDetection, which may have moved lastCheckPoint to s.
    const int m = lastCheckPoint;
    if (wrongWay) {
        if (m != -1) {
            lastCheckPoint = m - 1;
            // Backing out over gate 0 returns the ship to the state before the start, with last =
            // -1.
            if (m == 0) isFirstCheck = true;
        }
    } else if (m == -1) {
        lastCheckPoint = 0;
        isFirstCheck = false;
    } else {
        lastCheckPoint = m + 1;
    }
    nextCheckPoint = lastCheckPoint + 1 == n ? 0 : lastCheckPoint + 1;
}

void CheckPointScript::ExitCheckPoint(int s) {
    const int n = CheckPointCount();
    if (n < 2 || s < 0 || s >= n) return;
    // Leaving the current gate backwards gives it up, making it the next one to reach: s = 2
    // yields last = 1, next = 2.
    if (wrongWay && s == lastCheckPoint) {
        lastCheckPoint = s - 1;
        if (s == 0) isFirstCheck = true;
        nextCheckPoint = s;
        return;
    }
    if (wrongWay || isFirstCheck) return;
    lastCheckPoint = s;
    nextCheckPoint = s + 1 == n ? 0 : s + 1;
}

void CheckPointScript::WrongWayDetection() {
    if (isFirstCheck || CheckPointCount() < 2) return;
    if (lastCheckPoint == -1) wrongWay = Against(0, 1);
    else wrongWay = Against(lastCheckPoint, nextCheckPoint);
}

void CheckPointScript::WrongWayDetection(int s) {
    if (wrongWay) {
        // While driving backwards, the gate touched becomes the reference that EnterCheckPoint
        // then steps back from. Before gate 0 there is no such reference, so the heading decides.
        if (s != lastCheckPoint && lastCheckPoint != -1) lastCheckPoint = s;
        else if (lastCheckPoint == -1) wrongWay = Against(0, 1);
        return;
    }
    // Meeting the gate already counted means the ship has turned round.
    wrongWay = s == lastCheckPoint;
}

float CheckPointScript::GetNextCheckPointDistance() const {
    return Vector::Distance(GetTransform().Position(), CheckPointPosition(nextCheckPoint)) +
           static_cast<float>(lastCheckPoint) * 1000.0f + static_cast<float>(currentLap) * 10000.0f;
}

// A stable insertion sort: the field is a few dozen ships at most, mostly in
// order from the last pass, and it needs no buffer (std::stable_sort allocates
// one every pass).
void CheckPointScript::GetShipPosition(std::vector<Ref<CheckPointScript>>& list) const {
    for (std::size_t i = 1; i < list.size(); ++i) {
        // The item is copied because the shifting below overwrites its slot. Entries must be
        // alive, since the comparison dereferences them.
        const Ref<CheckPointScript> item = list[i];
        std::size_t j = i;
        while (j > 0 && comp.Compare(*item, *list[j - 1]) < 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = item;
    }
}

}  // namespace nova
