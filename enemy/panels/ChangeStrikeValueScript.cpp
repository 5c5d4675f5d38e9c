/*
 * Keeps three tunable strike numbers as static values and shows them in a small block with minus
 * and plus buttons. A press goes from the shared step buttons to one change method, which adds a
 * hundredth with the button's sign and then refreshes the three texts. This panel has no pause
 * button, so the race runs on while the values change.
 */
#include "enemy/panels/ChangeStrikeValueScript.h"

#include "enemy/panels/DevPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <fmt/format.h>

namespace nova {

// Repeats the starting values of the static members in the header; the two sets must be changed
// together or a reset will differ from a fresh start.
void ChangeStrikeValueScript::ResetParameters() {
    playerStrike = 1.5f;
    enemyStrike = 1.2f;
    enemyHeatlhPercentage = 0.55f;
}

void ChangeStrikeValueScript::Reflect(Reflector& r) {
    r("playerValue", playerValue);
    r("enemyValue", enemyValue);
    r("enemyHealthValue", enemyHealthValue);
}

void ChangeStrikeValueScript::Start() {
    // Builds the block only when no value text is assigned, and before ShowValues, which needs the
    // texts to write into.
    if (!playerValue) BuildLayout();
    ShowValues();
    DevPanel::SetUpCanvas(*this);
}

// A small block at the left edge, below the race HUD's top row.
void ChangeStrikeValueScript::BuildLayout() {
    RectTransform* box = UiFactory::CreateRect("StrikeValues", &GetTransform(), {0, 0.5f}, {0, 0.5f}, {235, 60},
                                               {450, 170});
    box->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.45f});
    Transform* b = &box->GetTransform();
    struct Row {
        const char* label;
        Ref<Text>* value;
        void (ChangeStrikeValueScript::*step)(float);
    };
    const Row rows[] = {
        {"Player strike", &playerValue, &ChangeStrikeValueScript::ChangePlayerStrikeValueButton},
        {"Enemy strike", &enemyValue, &ChangeStrikeValueScript::ChangeEnemyStrikeValueButton},
        {"Enemy health", &enemyHealthValue, &ChangeStrikeValueScript::ChangeEnemyHealthPercentage},
    };
    float y = 50;
    for (const Row& row : rows) {
        *row.value = DevPanel::ValueRow(row.label, b, row.label, {-115, y});
        // Copied by value because the callback outlives both the loop variable and the table.
        const auto step = row.step;
        DevPanel::StepButtons(row.label, b, {115, y}, this, [this, step](float v) { (this->*step)(v); });
        y -= 50;
    }
}

void ChangeStrikeValueScript::ChangePlayerStrikeValueButton(float value) {
    // The buttons pass -1 or +1, so a plus press takes 1.5 to 1.51.
    playerStrike += value / 100.0f;
    ShowValues();
}
void ChangeStrikeValueScript::ChangeEnemyStrikeValueButton(float value) {
    enemyStrike += value / 100.0f;
    ShowValues();
}
void ChangeStrikeValueScript::ChangeEnemyHealthPercentage(float value) {
    enemyHeatlhPercentage += value / 100.0f;
    ShowValues();
}

void ChangeStrikeValueScript::ShowValues() {
    const auto show = [](const Ref<Text>& text, float v) {
        if (Text* t = text.Get()) t->SetText(fmt::format("{}", v));
    };
    show(playerValue, playerStrike);
    show(enemyValue, enemyStrike);
    show(enemyHealthValue, enemyHeatlhPercentage);
}

}  // namespace nova
