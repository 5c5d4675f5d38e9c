/*
 * Keeps five extra shake strengths as static values and lets step buttons tune them while the race
 * stands still. A step button calls the matching change method with -1 or +1, which alters one
 * extra through Add and then has ShowValues rewrite all five texts from base plus extra. The pause
 * button drives GamePauseState, which freezes the race and switches its label and the settings
 * together. Because the extras are static, they outlive the panel, and ResetParameters is what
 * returns them to zero.
 */
#include "enemy/panels/AdjustShakePower.h"

#include "enemy/panels/DevPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <fmt/format.h>

namespace nova {

namespace {
// The sum is formed only for display, so the base constants stay untouched: base 0.75 with extra
// 0.1 reads 0.85. An empty text reference is skipped.
void Show(const Ref<Text>& text, float base, float extra) {
    if (Text* t = text.Get()) t->SetText(fmt::format("{}", base + extra));
}
// One press moves the extra by a tenth. Rounding after each step keeps float error from building
// up over many presses, so three presses from 0 store the float nearest 0.3.
void Add(float& extra, float multiplier) { extra = DevPanel::ThreeDecimals(extra + multiplier * 0.1f); }
}  // namespace

void AdjustShakePower::ResetParameters() {
    missileExtraShake = bombExtraShake = deathExtraShake = boostExtraShake = healthDecreaseShake = 0;
}

void AdjustShakePower::Reflect(Reflector& r) {
    r("pauseButton", pauseButton);
    r("pauseButtonText", pauseButtonText);
    r("blackPanel", blackPanel);
    r("settingObjs", settingObjs);
    r("missileShakeValue", missileShakeValue);
    r("bombShakeValue", bombShakeValue);
    r("deathShakeValue", deathShakeValue);
    r("boostShakeValue", boostShakeValue);
    r("healthDecreaseShakeValue", healthDecreaseShakeValue);
}

void AdjustShakePower::Start() {
    DevPanel::SetUpCanvas(*this);
    // An assigned button means the layout already exists and is kept. The build has to come before
    // the listener below, which needs the button in either case.
    if (!pauseButton) BuildLayout();
    if (Button* b = pauseButton.Get()) b->onClick.AddListener([this] { GamePauseState(); }, this);
    SetLabel("Shake Test On");
    ShowSettings(false);
    ShowValues();
}

// The button beside the other panels' at the top; the rows in a column.
void AdjustShakePower::BuildLayout() {
    Transform* s = DevPanel::BuildPausePanel(&GetTransform(), {blackPanel, pauseButton, pauseButtonText, settingObjs},
                                             "ShakeTestButton", {400, 268}, {600, 400});
    struct Row {
        const char* label;
        Ref<Text>* value;
        void (AdjustShakePower::*step)(float);
    };
    const Row rows[] = {
        {"Missile shake", &missileShakeValue, &AdjustShakePower::ChangeMissileExtraShakeValue},
        {"Bomb shake", &bombShakeValue, &AdjustShakePower::ChangeBombExtraShakeValue},
        {"Death shake", &deathShakeValue, &AdjustShakePower::ChangeDeathExtraShakeValue},
        {"Boost shake", &boostShakeValue, &AdjustShakePower::ChangeBoostExtraShakeValue},
        {"Health loss shake", &healthDecreaseShakeValue, &AdjustShakePower::ChangehealthDecreaseShakeValue},
    };
    float y = 140;
    for (const Row& row : rows) {
        *row.value = DevPanel::ValueRow(row.label, s, row.label, {-200, y});
        // The member pointer is copied so that the stored callback does not refer to the local
        // rows, which are gone once this method returns.
        const auto step = row.step;
        DevPanel::StepButtons(row.label, s, {110, y}, this, [this, step](float m) { (this->*step)(m); });
        // Five rows from 140 in steps of 60 end at -100, inside the 400-high settings area.
        y -= 60;
    }
}

void AdjustShakePower::GamePauseState() {
    paused_ = !paused_;
    DevPanel::SetRacePaused(paused_);
    SetLabel(paused_ ? "Shake Test Off" : "Shake Test On");
    ShowSettings(paused_);
}

void AdjustShakePower::SetLabel(const std::string& text) {
    if (Text* t = pauseButtonText.Get()) t->SetText(text);
}

void AdjustShakePower::ShowSettings(bool show) { DevPanel::ShowSettings(settingObjs.Get(), blackPanel.Get(), show); }

void AdjustShakePower::ChangeMissileExtraShakeValue(float m) {
    Add(missileExtraShake, m);
    ShowValues();
}
void AdjustShakePower::ChangeBombExtraShakeValue(float m) {
    Add(bombExtraShake, m);
    ShowValues();
}
void AdjustShakePower::ChangeDeathExtraShakeValue(float m) {
    Add(deathExtraShake, m);
    ShowValues();
}
void AdjustShakePower::ChangeBoostExtraShakeValue(float m) {
    Add(boostExtraShake, m);
    ShowValues();
}
void AdjustShakePower::ChangehealthDecreaseShakeValue(float m) {
    Add(healthDecreaseShake, m);
    ShowValues();
}

void AdjustShakePower::ShowValues() {
    Show(missileShakeValue, kMissileShake, missileExtraShake);
    Show(bombShakeValue, kBombShake, bombExtraShake);
    Show(deathShakeValue, kDeathShake, deathExtraShake);
    Show(boostShakeValue, kBoostShake, boostExtraShake);
    Show(healthDecreaseShakeValue, kHealthDecreaseShake, healthDecreaseShake);
}

}  // namespace nova
