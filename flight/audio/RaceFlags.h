#pragma once
// The race director's flags that the ship's sounds follow. The race director
// implements RaceFlagsSource and makes itself the active source while it is the
// scene's director (and clears it when it goes away).
namespace nova {

struct RaceFlags {
    bool counterDownDone = false;     // the countdown has ended; the race runs
    bool isDead = false;              // the player's ship is dead
    bool isPaused = false;            // the pause menu is open
    bool isPanningCameraOut = false;  // the start fly-over has ended
};

class RaceFlagsSource {
public:
    virtual ~RaceFlagsSource();
    virtual RaceFlags CurrentRaceFlags() const = 0;

    static RaceFlagsSource* Active();
    static void SetActive(RaceFlagsSource* source);
    // Clears the active source if it is `source` (call from its destructor or OnDestroy).
    static void ClearActive(RaceFlagsSource* source);
    // Flags of the active source; all false when there is none.
    static RaceFlags Current();
};

}  // namespace nova
