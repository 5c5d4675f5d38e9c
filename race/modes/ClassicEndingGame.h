#pragma once
// The classic race: every ship drives the level's laps and finishes in the
// order it completes the last one; the race ends for the player when the
// player finishes, and the ships still racing then get estimated times from
// their remaining distance and target speed. Lives on the finish line
// ("EndingGame"), whose children are the lap markers.
#include "engine/physics/TriggerHandler.h"
#include "race/modes/AbstractRaceType.h"

namespace nova {

class ClassicEndingGame : public AbstractRaceType, public TriggerHandler {
public:
    int levelLapNumber = 0;
    int levelPlayerNumber = 0;
    float extraShipFinishTime = 0;
    bool checkRaceStateOneMoreTime = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void SetPlayerText() override;
    void CheckRaceState(CheckPointScript& checkPointScript) override;
    void FinishRace(CheckPointScript& checkPointScript) override;
    void CheckPlayerFinish(CheckPointScript& checkPointScript) override;

    Routine CheckRaceStateOneTimes();
    float GetRemainingTime(CheckPointScript& checkPointScript, int playerLap);
    Routine FinishPlayer();

    // The finishing-list entry of a tracker's ship, or -1.
    int EntryOf(const CheckPointScript& checkPointScript) const;

private:
    std::vector<Ref<CheckPointScript>> finished_;  // parallel to shipSorting
    bool playerFinishing_ = false;
};

}  // namespace nova
