#pragma once
// A ship's checkpoint tracker: counts the checkpoints and laps the ship has
// passed from the trigger events of the checkpoint volumes, and notices when
// the ship drives against the course (wrongWay), both on entering a
// checkpoint and in a heading test every half second.
#include "engine/physics/TriggerHandler.h"
#include "race/checkpoints/CompareObject.h"
#include "race/checkpoints/RaceManager.h"

namespace nova {

class AbstractRaceType;

class CheckPointScript : public RaceManager, public TriggerHandler {
public:
    CompareObject comp;
    int rank = 0;            // after the last ranking pass, 0 = leading
    float resetCounter = 0;  // the computer ships' stuck timer
    bool wrongWay = false;
    Ref<AbstractRaceType> raceType;
    bool isFirstCheck = false;  // touched the course only behind the start line
    int firstCheckIndex = 0;    // the first checkpoint touched when that was not 0
    float headingDelay = 0.2f;
    float headingInterval = 0.5f;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The checkpoint rules, by checkpoint number (the trigger events call them).
    void EnterCheckPoint(int s);
    void ExitCheckPoint(int s);
    // The periodic heading test and the test made on entering checkpoint s.
    void WrongWayDetection();
    void WrongWayDetection(int s);

    // Distance to checkpoint nextCheckPoint + lastCheckPoint * 1000 + currentLap * 10000.
    float GetNextCheckPointDistance() const;
    // Sorts the list with the comparer (leader first).
    void GetShipPosition(std::vector<Ref<CheckPointScript>>& list) const;

private:
    void HeadingTick() { WrongWayDetection(); }
    bool Against(int from, int to) const;  // course from checkpoint `from` to `to` against the ship's nose
};

}  // namespace nova
