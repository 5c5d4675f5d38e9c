/*
 * Lets a developer edit two speed-balance lines through on-screen controls while the race is
 * paused. Start makes sure the controls exist, attaches the listeners and fills in the values.
 * After that a numeric edit takes one path: a slider or step button reaches a Set method, which
 * rounds the value, copies it to the other side while isEqual holds, recomputes the lines and
 * calls ShowValues. ShowValues writes the results back with updating_ raised, so that a refresh is
 * not taken for a new edit. The parameters are static, so they outlive a panel and the next one
 * starts from them.
 */
#include "enemy/balance/EnemySpeedBalanceScript.h"

#include "enemy/panels/DevPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "race/director/HelperScript.h"

#include <cmath>
#include <fmt/format.h>

namespace nova {

namespace {
constexpr float kSpeedRange = 3.0f;        // m/s either way on the speed sliders
constexpr float kDistanceRange = 1000.0f;  // m² on the distance sliders

// Two decimals, with ties going to the even digit: 0.125 becomes 12.5, then 12, then 0.12. The
// product is taken in double so that the multiplication adds no float error before the rounding.
float Round2(float x) { return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(x) * 100.0) / 100.0); }
float Whole(float x) { return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(x))); }

// An unbound text is skipped, so a scene may leave out some of the labels.
void Show(const Ref<Text>& text, const std::string& s) {
    if (Text* t = text.Get()) t->SetText(s);
}
// Moves the handle without raising onValueChanged; a missing slider is skipped.
void Place(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}
// Four decimals match the precision the line itself is kept to, so the text hides no digits.
std::string LineText(const char* side, const SpeedBalanceLine& line) {
    return fmt::format("{}: m = {:.4f}, b = {:.4f}", side, line.slope, line.intercept);
}
}  // namespace

// Repeats the defaults of the header's initialisers and also computes both lines, which those
// initialisers leave at 0. It is static and touches no controls: a panel on screen shows the
// restored values at its next ShowValues.
void EnemySpeedBalanceScript::ResetParameters() {
    frontMaxSpeed = -1;
    backMaxSpeed = 1;
    frontMaxDistance = backMaxDistance = 400;
    frontMinDistance = backMinDistance = 35;
    isEqual = true;
    frontLine = SpeedBalanceLine::Through(frontMaxSpeed, frontMaxDistance, frontMinDistance);
    backLine = SpeedBalanceLine::Through(backMaxSpeed, backMaxDistance, backMinDistance);
}

// Only the control references are listed; the tuning values are static and stay out of the
// component's data.
void EnemySpeedBalanceScript::Reflect(Reflector& r) {
    r("pauseButton", pauseButton);
    r("pauseButtonText", pauseButtonText);
    r("settingObjs", settingObjs);
    r("blackPanel", blackPanel);
    r("frontSpeedSlider", frontSpeedSlider);
    r("backSpeedSlider", backSpeedSlider);
    r("frontMaxDistanceSlider", frontMaxDistanceSlider);
    r("backMaxDistanceSlider", backMaxDistanceSlider);
    r("frontMinDistanceSlider", frontMinDistanceSlider);
    r("backMinDistanceSlider", backMinDistanceSlider);
    r("equalToggle", equalToggle);
    r("frontSpeedText", frontSpeedText);
    r("backSpeedText", backSpeedText);
    r("frontMaxDistanceText", frontMaxDistanceText);
    r("backMaxDistanceText", backMaxDistanceText);
    r("frontMinDistanceText", frontMinDistanceText);
    r("backMinDistanceText", backMinDistanceText);
    r("frontLineText", frontLineText);
    r("backLineText", backLineText);
}

// The order matters. The layout has to exist before BindControls, which skips empty references,
// and both lines have to be computed before ShowValues prints them.
void EnemySpeedBalanceScript::Start() {
    SetUpCanvas();
    // The pause button stands for the whole set: once it is bound, nothing is built, and other
    // controls left empty are simply passed over.
    if (!pauseButton) BuildLayout();
    BindControls();
    ShowSettings(false);
    SetLabel("Speed Balance");
    RecalculateFront();
    RecalculateBack();
    ShowValues();
}

void EnemySpeedBalanceScript::SetUpCanvas() { DevPanel::SetUpCanvas(*this); }

// A plain layout: the button at the top right, the settings in a column.
void EnemySpeedBalanceScript::BuildLayout() {
    Transform* s = DevPanel::BuildPausePanel(&GetTransform(), {blackPanel, pauseButton, pauseButtonText, settingObjs},
                                             "SpeedBalanceButton", {560, 268}, {900, 560});
    // One table row describes one parameter. It holds pointers to the Ref members, so the loop
    // below can store the created controls in the component's own fields, and the method that both
    // step buttons call.
    struct Row {
        const char* label;
        Ref<Slider>* slider;
        Ref<Text>* value;
        float min, max;
        void (EnemySpeedBalanceScript::*step)(float);
    };
    const Row rows[] = {
        {"Front speed", &frontSpeedSlider, &frontSpeedText, -kSpeedRange, kSpeedRange,
         &EnemySpeedBalanceScript::ChangeFrontSpeedFromButtons},
        {"Back speed", &backSpeedSlider, &backSpeedText, -kSpeedRange, kSpeedRange,
         &EnemySpeedBalanceScript::ChangeBackSpeedFromButtons},
        {"Front max distance", &frontMaxDistanceSlider, &frontMaxDistanceText, 0, kDistanceRange,
         &EnemySpeedBalanceScript::ChangeFrontMaxDistanceFromButtons},
        {"Back max distance", &backMaxDistanceSlider, &backMaxDistanceText, 0, kDistanceRange,
         &EnemySpeedBalanceScript::ChangeBackMaxDistanceFromButtons},
        {"Front min distance", &frontMinDistanceSlider, &frontMinDistanceText, 0, kDistanceRange,
         &EnemySpeedBalanceScript::ChangeFrontMinDistanceFromButtons},
        {"Back min distance", &backMinDistanceSlider, &backMinDistanceText, 0, kDistanceRange,
         &EnemySpeedBalanceScript::ChangeBackMinDistanceFromButtons},
    };
    // Rows are 55 apart, from 230 down to -45. The loop leaves y at -100, which places the toggle
    // there and the two line texts at -155, so an added row pushes them down by itself.
    float y = 230;
    for (const Row& row : rows) {
        UiFactory::CreateText(std::string(row.label) + "Label", s, row.label, 18, {-330, y}, {220, 36},
                              TextAnchor::MiddleLeft);
        Slider* slider = UiFactory::CreateSlider(std::string(row.label) + "Slider", s, {-20, y}, {300, 24});
        slider->SetMinValue(row.min);
        slider->SetMaxValue(row.max);
        *row.slider = slider;
        *row.value = UiFactory::CreateText(std::string(row.label) + "Value", s, "", 18, {200, y}, {110, 36});
        // Copied out because the listeners run long after rows, a local array, is gone.
        const auto step = row.step;
        UiFactory::CreateButton(std::string(row.label) + "Minus", s, "-", {290, y}, {44, 36})
            ->onClick.AddListener([this, step] { (this->*step)(-1.0f); }, this);
        UiFactory::CreateButton(std::string(row.label) + "Plus", s, "+", {345, y}, {44, 36})
            ->onClick.AddListener([this, step] { (this->*step)(1.0f); }, this);
        y -= 55;
    }
    equalToggle = UiFactory::CreateToggle("EqualToggle", s, "Front and back equal", {-200, y}, {300, 36});
    frontLineText = UiFactory::CreateText("FrontLine", s, "", 18, {-200, y - 55}, {400, 36});
    backLineText = UiFactory::CreateText("BackLine", s, "", 18, {220, y - 55}, {400, 36});
}

// Attaches the listeners, so it belongs to Start alone; a second call would attach them again and
// each click on the pause button would toggle twice.
void EnemySpeedBalanceScript::BindControls() {
    if (Button* b = pauseButton.Get()) b->onClick.AddListener([this] { GamePauseState(); }, this);
    // The setter is captured by value, so one helper serves all six sliders.
    const auto bind = [this](const Ref<Slider>& slider, void (EnemySpeedBalanceScript::*set)(float)) {
        if (Slider* s = slider.Get())
            s->onValueChanged.AddListener([this, set](float v) {
                // The flag is read when the event fires, not when it is bound. Without it, a
                // notification during a refresh would enter a setter, which would call ShowValues
                // again.
                if (!updating_) (this->*set)(v);
            }, this);
    };
    bind(frontSpeedSlider, &EnemySpeedBalanceScript::SetFrontSpeed);
    bind(backSpeedSlider, &EnemySpeedBalanceScript::SetBackSpeed);
    bind(frontMaxDistanceSlider, &EnemySpeedBalanceScript::SetFrontMaxDistance);
    bind(backMaxDistanceSlider, &EnemySpeedBalanceScript::SetBackMaxDistance);
    bind(frontMinDistanceSlider, &EnemySpeedBalanceScript::SetFrontMinDistance);
    bind(backMinDistanceSlider, &EnemySpeedBalanceScript::SetBackMinDistance);
    if (Toggle* t = equalToggle.Get()) {
        // Set before the listener is attached, so the starting state is not reported as a change.
        t->SetIsOnWithoutNotify(isEqual);
        t->onValueChanged.AddListener([this](bool on) {
            if (!updating_) SetEqual(on);
        }, this);
    }
}

// Flips the panel's own flag first; the race, the button label and the settings then all follow
// it, which keeps the three in step.
void EnemySpeedBalanceScript::GamePauseState() {
    paused_ = !paused_;
    DevPanel::SetRacePaused(paused_);
    SetLabel(paused_ ? "RESUME" : "Speed Balance");
    ShowSettings(paused_);
}

void EnemySpeedBalanceScript::SetLabel(const std::string& text) { Show(pauseButtonText, text); }

void EnemySpeedBalanceScript::ShowSettings(bool show) { DevPanel::ShowSettings(settingObjs.Get(), blackPanel.Get(), show); }

// Has to follow any change of the three front values, as the line is stored and not computed on
// reading.
void EnemySpeedBalanceScript::RecalculateFront() {
    frontLine = SpeedBalanceLine::Through(frontMaxSpeed, frontMaxDistance, frontMinDistance);
}
void EnemySpeedBalanceScript::RecalculateBack() {
    backLine = SpeedBalanceLine::Through(backMaxSpeed, backMaxDistance, backMinDistance);
}

// Mirroring flips the sign, because one side slows down where the other speeds up: -1.254 is
// rounded to -1.25 and gives 1.25 behind. Rounding comes first so that both sides hold the same
// magnitude.
void EnemySpeedBalanceScript::SetFrontSpeed(float value) {
    frontMaxSpeed = Round2(value);
    RecalculateFront();
    if (isEqual) {
        backMaxSpeed = -frontMaxSpeed;
        RecalculateBack();
    }
    ShowValues();
}

// The same with the sides swapped. It assigns the front value directly instead of calling
// SetFrontSpeed, which would mirror back and never end.
void EnemySpeedBalanceScript::SetBackSpeed(float value) {
    backMaxSpeed = Round2(value);
    RecalculateBack();
    if (isEqual) {
        frontMaxSpeed = -backMaxSpeed;
        RecalculateFront();
    }
    ShowValues();
}

// Distances are mirrored with the same sign. Both lines are recomputed even when only one side
// changed; the other gets the same inputs and so keeps its result.
void EnemySpeedBalanceScript::SetFrontMaxDistance(float value) {
    frontMaxDistance = Whole(value);
    if (isEqual) backMaxDistance = frontMaxDistance;
    RecalculateFront();
    RecalculateBack();
    ShowValues();
}

void EnemySpeedBalanceScript::SetBackMaxDistance(float value) {
    backMaxDistance = Whole(value);
    if (isEqual) frontMaxDistance = backMaxDistance;
    RecalculateFront();
    RecalculateBack();
    ShowValues();
}

// A near distance raised to the far one, such as 400 with 400, leaves that line flat at 0.
void EnemySpeedBalanceScript::SetFrontMinDistance(float value) {
    frontMinDistance = Whole(value);
    if (isEqual) backMinDistance = frontMinDistance;
    RecalculateFront();
    RecalculateBack();
    ShowValues();
}

void EnemySpeedBalanceScript::SetBackMinDistance(float value) {
    backMinDistance = Whole(value);
    if (isEqual) frontMinDistance = backMinDistance;
    RecalculateFront();
    RecalculateBack();
    ShowValues();
}

// Switching on aligns nothing at once. Far distances of 400 and 600 stay apart until one of them
// is edited; that side's value then wins, for that parameter only.
void EnemySpeedBalanceScript::SetEqual(bool on) { isEqual = on; }

// A step starts from the stored value and goes through the setter, so it is rounded and mirrored
// like a slider move: one plus click takes -1.00 to -0.99, and rounding keeps repeated steps from
// drifting.
void EnemySpeedBalanceScript::ChangeFrontSpeedFromButtons(float m) { SetFrontSpeed(frontMaxSpeed + m / 100.0f); }
void EnemySpeedBalanceScript::ChangeBackSpeedFromButtons(float m) { SetBackSpeed(backMaxSpeed + m / 100.0f); }
// One click moves a distance by 5 m², for example from 400 to 405.
void EnemySpeedBalanceScript::ChangeFrontMaxDistanceFromButtons(float m) { SetFrontMaxDistance(frontMaxDistance + m * 5.0f); }
void EnemySpeedBalanceScript::ChangeBackMaxDistanceFromButtons(float m) { SetBackMaxDistance(backMaxDistance + m * 5.0f); }
void EnemySpeedBalanceScript::ChangeFrontMinDistanceFromButtons(float m) { SetFrontMinDistance(frontMinDistance + m * 5.0f); }
void EnemySpeedBalanceScript::ChangeBackMinDistanceFromButtons(float m) { SetBackMinDistance(backMinDistance + m * 5.0f); }

// Refreshes both sides each time, since a mirrored edit changes the side that was not touched. The
// lines must be up to date by now.
void EnemySpeedBalanceScript::ShowValues() {
    updating_ = true;
    Place(frontSpeedSlider, frontMaxSpeed);
    Place(backSpeedSlider, backMaxSpeed);
    Place(frontMaxDistanceSlider, frontMaxDistance);
    Place(backMaxDistanceSlider, backMaxDistance);
    Place(frontMinDistanceSlider, frontMinDistance);
    Place(backMinDistanceSlider, backMinDistance);
    if (Toggle* t = equalToggle.Get()) t->SetIsOnWithoutNotify(isEqual);
    Show(frontSpeedText, fmt::format("{:.2f}", frontMaxSpeed));
    Show(backSpeedText, fmt::format("{:.2f}", backMaxSpeed));
    Show(frontMaxDistanceText, fmt::format("{:.0f}", frontMaxDistance));
    Show(backMaxDistanceText, fmt::format("{:.0f}", backMaxDistance));
    Show(frontMinDistanceText, fmt::format("{:.0f}", frontMinDistance));
    Show(backMinDistanceText, fmt::format("{:.0f}", backMinDistance));
    Show(frontLineText, LineText("Front", frontLine));
    Show(backLineText, LineText("Back", backLine));
    // Every path has to get here: with the flag left up, the sliders and the toggle would ignore
    // the user.
    updating_ = false;
}

}  // namespace nova
