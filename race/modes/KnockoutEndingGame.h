#pragma once
// The knockout race: laps do not count. After a training period a 20 s
// countdown runs; at zero the ship in last place is eliminated (it explodes
// and leaves the race) and the next countdown starts. The player wins by being
// the last ship left and loses by being eliminated. While the player is last
// in the final seconds of a countdown the screen pulses red with a warning
// sound. Lives on the finish line ("EndingGame").
#include "engine/core/Math.h"
#include "race/modes/AbstractRaceType.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class AudioSource;
class HudBurst;
class KnockoutBlink;
class RawImage;
class Template;

// One ship leaving a knockout race, in the order they left.
struct KnockoutElimination {
    std::string name;
    int rank = 0;       // its place in the final results, 0-based
    float time = 0;     // race clock (s after the training) when it left
    bool isPlayer = false;
};

class KnockoutEndingGame : public AbstractRaceType {
public:
    int eleminationCounter = 1;
    Ref<HudBurst> timeFrameParticle;  // the sparks under the HUD's "TimeFrame"
    float knockoutTimer = 20;
    float totalKnockoutTime = 20;
    float trainingSeconds = 17;
    std::string explosionPrefab = "Explosion_002_Death";
    float destroyExplosionTime = 1;
    bool explodeEnemy = true;
    bool isEleminationStart = false;
    AudioSource* blinkSound = nullptr;
    bool isBlink = false;
    float blinkSpeed = 1;
    float blinkStartTime = 8;
    float redTextSeconds = 10;
    Ref<RawImage> blinkImage;
    Ref<KnockoutBlink> cameraBlink;  // the main camera's flash, on while the warning is
    bool fadeIn = true;
    Ref<Text> totalRacerText;
    Ref<Animator> totalRacerAnim;
    AudioSource* knockoutSource = nullptr;
    Color defaultElapsedTimeTextColor{1, 1, 1, 1};
    bool isTextColorRed = false;
    // Who left the race when, in order (the player's end included).
    std::vector<KnockoutElimination> eliminations;

    static constexpr Color kBlinkOff{0, 0, 0, 0};
    static constexpr Color kBlinkStart{0.73f, 0, 0, 0.2f};
    static constexpr Color kBlinkEnd{0.73f, 0, 0, 0.75f};
    static constexpr Color kWarningRed{1, 0.16f, 0.12f, 1};

    void Start() override;
    void Update() override;

    void SetPlayerText() override;
    void CheckRaceState(CheckPointScript&) override {}  // laps do not count
    void FinishRace(CheckPointScript& tracker) override;
    void CheckPlayerFinish(CheckPointScript& tracker) override;
    std::vector<RaceResultLine> ResultLines() const override;

    Routine SetElapsedTimeText();
    Routine CheckElimination();
    Routine BlinkOn();
    Routine KnockoutPlayer();
    Routine PlayerWinningRace();

    // The player's tracker (null once it is gone).
    CheckPointScript* PlayerTracker() const;
    // The overlay's colour for a half-pulse at `progress` (0..1).
    static Color BlinkColor(bool fadingIn, float progress);
    // Length of one half-pulse with `secondsLeft` of the countdown.
    float HalfPulseSeconds(float secondsLeft) const;

private:
    void EliminateLast();
    void Explode(GameObject& ship);
    void NoteElimination(GameObject& ship, int rank);
    void Entry(GameObject& ship, int rank, float time);
    Routine ScaleTimeText(Vec3 scale, float from, float to);

    std::shared_ptr<const Template> explosion_;
    double trainingClock_ = 0;
    bool ending_ = false;
};

}  // namespace nova
