#pragma once
// Where a race stands: one per race scene, held by the race director and read
// by everything else through RaceState::Current(). It changes only through the
// named transitions below; each returns whether it was taken (a transition that
// does not apply in the present state changes nothing).
//
//   fly-over --FlyOverEnded--> countdown --CountedDown--> racing --PlayerFinished--> over
//
// Across these phases the race can be paused and resumed (the pause menu, the
// quit dialog, the tuning panels), the player's ship can die and respawn while
// racing, and the scene can be left at any time. Rules the phases alone do not
// tell:
// - A pause taken before the countdown ends stays until it is lifted: the race
//   starts paused when the countdown completes underneath it.
// - A finished race is not paused again; a finish that lands while paused keeps
//   the pause until it is lifted, then the end screens run.
// - The finished player's ship counts as dead (its controls, item timers and
//   engine hum stop) and never respawns; a ship that dies on the finish line and
//   finishes in the same step is finished and stays a wreck.
// - Once the scene is being left nothing else is taken.
//
// The quit dialog (menus/) sees the same state through QuitDialogRace, which
// this class implements.
#include "state/QuitDialogState.h"

namespace nova {

class RaceState final : public QuitDialogRace {
public:
    RaceState() = default;
    ~RaceState() override;
    RaceState(const RaceState&) = delete;
    RaceState& operator=(const RaceState&) = delete;

    // The current race's state; outside a race a state that never moves
    // (nothing has started, nothing is paused).
    static const RaceState& Current();
    // The race director makes its state the current one for its scene and
    // gives it up when it goes.
    void MakeCurrent();
    void StopBeingCurrent();

    // Transitions.
    bool FlyOverEnded();    // the start fly-over is done; the countdown runs
    bool CountedDown();     // the countdown is done; the race runs
    bool Pause();           // the game is frozen for a menu or a dialog
    bool Resume();          // ...and runs again
    bool PlayerFinished();  // the race is over for the player
    bool PlayerDied();      // the player's ship is destroyed
    bool PlayerRespawned(); // ...and back on the track
    bool Leaving();         // the scene is being left (menu or restart)

    // Readings.
    bool FlyOverOut() const { return flyOverEnded_; }
    bool CountdownDone() const { return countedDown_; }
    bool Paused() const { return paused_; }
    bool Finished() const { return finished_; }
    bool PlayerDead() const { return playerDead_; }
    bool IsLeaving() const { return leaving_; }
    // The ships move and the race clock runs: counted down, not paused, not
    // finished, not leaving.
    bool Running() const { return countedDown_ && !paused_ && !finished_ && !leaving_; }

    // QuitDialogRace.
    bool RaceIsPaused() const override { return paused_; }
    bool RaceIsFinished() const override { return finished_; }
    bool RaceIsRunning() const override { return Running(); }
    void PauseRace() override { Pause(); }
    void ResumeRace() override { Resume(); }

private:
    bool flyOverEnded_ = false;
    bool countedDown_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool playerDead_ = false;
    bool leaving_ = false;
};

}  // namespace nova
