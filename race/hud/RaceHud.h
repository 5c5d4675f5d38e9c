#pragma once
// Keeps the race HUD's live values up to date from the player's ship: rank
// of the field, lap of the laps, speed in the player's unit and the race
// clock (from GO). Changes of rank and lap pulse their animators
// ("IsValueChanged"). Lives on "HUDCanvas".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class Animator;
class RaceManager;
class Text;

class RaceHud : public Component {
public:
    void Start() override;
    void Update() override;

    // "mm : ss : mmm" of a race time in seconds.
    static std::string FormatRaceTime(double seconds);
    double RaceSeconds() const;

private:
    void Bind();
    void SetIfChanged(Text* text, const std::string& value, std::string& last);
    RaceManager* Manager();

    Ref<Text> rank_, totalRacer_, lap_, totalLap_, speed_, speedUnit_, time_, rankLabel_, lapLabel_;
    Ref<Animator> rankAnim_, lapAnim_;
    Ref<RaceManager> manager_;
    std::string lastRank_, lastTotal_, lastLap_, lastTotalLap_, lastSpeed_, lastTime_;
    double startTime_ = -1;
    int laps_ = 0;
};

}  // namespace nova
