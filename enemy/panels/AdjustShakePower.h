#pragma once
// A developer panel for trying camera shake strengths: its button ("Shake
// Test On") pauses the race and shows each shake (missile, bomb, death,
// boost, health loss) as its base plus an extra that step buttons change by
// tenths. The extras are shown only; nothing else reads them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class Button;
class GameObject;
class Text;

class AdjustShakePower : public Component {
public:
    static inline float missileExtraShake = 0, bombExtraShake = 0, deathExtraShake = 0, boostExtraShake = 0,
                        healthDecreaseShake = 0;
    static constexpr float kMissileShake = 5, kBombShake = 6, kDeathShake = 4, kBoostShake = 0.75f,
                           kHealthDecreaseShake = 0.25f;
    static void ResetParameters();

    Ref<Button> pauseButton;
    Ref<Text> pauseButtonText;
    Ref<GameObject> blackPanel, settingObjs;
    Ref<Text> missileShakeValue, bombShakeValue, deathShakeValue, boostShakeValue, healthDecreaseShakeValue;

    void Reflect(Reflector& r) override;
    void Start() override;

    void GamePauseState();
    void ChangeMissileExtraShakeValue(float multiplier);
    void ChangeBombExtraShakeValue(float multiplier);
    void ChangeDeathExtraShakeValue(float multiplier);
    void ChangeBoostExtraShakeValue(float multiplier);
    void ChangehealthDecreaseShakeValue(float multiplier);
    bool IsPausedByPanel() const { return paused_; }

private:
    void BuildLayout();
    void ShowValues();
    void ShowSettings(bool show);
    void SetLabel(const std::string& text);
    bool paused_ = false;
};

}  // namespace nova
