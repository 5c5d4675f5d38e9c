#pragma once
// The quit dialog's class-level state, read by every scene change: while
// quitButtonClicked is true no scene is activated; checkSceneAction is what the
// dialog calls to restore the scene when it closes.
//
// `race` is the running race scene's state as the dialog needs it (the race
// director's RaceState sets itself here), null outside a race.
#include <functional>

namespace nova {

class QuitDialogRace {
public:
    virtual ~QuitDialogRace() = default;
    virtual bool RaceIsPaused() const = 0;
    virtual bool RaceIsFinished() const = 0;
    // The race runs (counted down, not paused, finished or left): the back
    // key is the race's, which pauses it; the dialog takes it once paused.
    virtual bool RaceIsRunning() const { return false; }
    virtual void PauseRace() = 0;
    virtual void ResumeRace() = 0;
};

struct QuitDialogState {
    static inline bool quitButtonClicked = false;
    static inline std::function<void()> checkSceneAction;
    static inline QuitDialogRace* race = nullptr;
};

}  // namespace nova
