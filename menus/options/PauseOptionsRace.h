#pragma once
// What the options copy in a race's pause menu needs of the race: the race
// director's draw distance and sounds, and restarting the race scene. The
// pause menu on "PauseCanvas" implements it.
namespace nova {

class PauseOptionsRace {
public:
    virtual ~PauseOptionsRace() = default;
    // The race cameras take the stored draw distance.
    virtual void ApplyDrawDistance() = 0;
    virtual void PlayNextSound() = 0;
    virtual void PlayGoToRaceSound() = 0;
    // Leaves the race for the same race scene, from the start.
    virtual void RestartRace() = 0;
};

}  // namespace nova
