#pragma once
// A developer panel for tuning the speed balance by hand during a race. Its
// button ("Speed Balance") pauses the race and shows the settings: the largest
// speed change ahead and behind, and the near and far distances of both
// lines, with sliders and step buttons; while "equal" is on, a change on one
// side is mirrored on the other. Every change shows that side's slope and
// intercept. The panel's values are class-wide and do not steer the race.
//
// The panel renders with the camera "UI_Camera" above the race HUD. When its
// controls are not bound in the scene it lays itself out.
#include "enemy/balance/SpeedBalanceLine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class Button;
class GameObject;
class Slider;
class Text;
class Toggle;
class Transform;

class EnemySpeedBalanceScript : public Component {
public:
    // Class-wide parameters.
    static inline float frontMaxSpeed = -1;
    static inline float backMaxSpeed = 1;
    static inline float frontMaxDistance = 400;
    static inline float backMaxDistance = 400;
    static inline float frontMinDistance = 35;
    static inline float backMinDistance = 35;
    static inline bool isEqual = true;
    static inline SpeedBalanceLine frontLine, backLine;
    static void ResetParameters();

    // Controls (editor-set; built in code when pauseButton is empty).
    Ref<Button> pauseButton;
    Ref<Text> pauseButtonText;
    Ref<GameObject> settingObjs;
    Ref<GameObject> blackPanel;
    Ref<Slider> frontSpeedSlider, backSpeedSlider;
    Ref<Slider> frontMaxDistanceSlider, backMaxDistanceSlider;
    Ref<Slider> frontMinDistanceSlider, backMinDistanceSlider;
    Ref<Toggle> equalToggle;
    Ref<Text> frontSpeedText, backSpeedText, frontMaxDistanceText, backMaxDistanceText, frontMinDistanceText,
        backMinDistanceText, frontLineText, backLineText;

    void Reflect(Reflector& r) override;
    void Start() override;

    void GamePauseState();
    bool IsPausedByPanel() const { return paused_; }

    void SetFrontSpeed(float value);
    void SetBackSpeed(float value);
    void SetFrontMaxDistance(float value);
    void SetBackMaxDistance(float value);
    void SetFrontMinDistance(float value);
    void SetBackMinDistance(float value);
    void SetEqual(bool on);
    // Step buttons: speeds by multiplier / 100, distances by multiplier × 5.
    void ChangeFrontSpeedFromButtons(float multiplier);
    void ChangeBackSpeedFromButtons(float multiplier);
    void ChangeFrontMaxDistanceFromButtons(float multiplier);
    void ChangeBackMaxDistanceFromButtons(float multiplier);
    void ChangeFrontMinDistanceFromButtons(float multiplier);
    void ChangeBackMinDistanceFromButtons(float multiplier);

private:
    void SetUpCanvas();
    void BuildLayout();
    void BindControls();
    void ShowValues();
    void RecalculateFront();
    void RecalculateBack();
    void SetLabel(const std::string& text);
    void ShowSettings(bool show);

    bool paused_ = false;
    bool updating_ = false;  // controls being filled from the values
};

}  // namespace nova
