#pragma once
// What the developer panels of the race scene share: their canvas (drawn by
// "UI_Camera" above the race HUD, on the "PauseCanvas" sorting layer), the
// pause their buttons toggle (the race frozen as the pause menu freezes it),
// the rounding of the tuned values and the small layout pieces.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace nova {

class Button;
class Component;
class GameObject;
class Text;
class Transform;

namespace DevPanel {

// Builds the parts of a panel with a pause button into the panel's fields: a
// dark backdrop over the race, the button with its label, and the settings
// the pause shows (whose transform it returns, for the rows).
struct PausePanelFields {
    Ref<GameObject>& blackPanel;
    Ref<Button>& button;
    Ref<Text>& label;
    Ref<GameObject>& settings;
};
Transform* BuildPausePanel(Transform* root, const PausePanelFields& fields, const std::string& buttonName,
                           Vec2 buttonAt, Vec2 settingsSize, Vec2 settingsAt = {0, 0});
// Shows or hides the settings and the backdrop together.
void ShowSettings(GameObject* settings, GameObject* blackPanel, bool show);

inline constexpr int kPauseCanvasSortingOrder = 1000;

// A canvas on the panel's object, drawn by "UI_Camera" when the scene has one.
void SetUpCanvas(Component& panel);
// Freezes the race (time scale 0, the race state paused) or lets it go on.
void SetRacePaused(bool paused);
// `value` to three decimals, halves to the even thousandth.
float ThreeDecimals(float value);
// A "-" and a "+" button at `at` calling `step` with -1 and +1.
void StepButtons(const std::string& name, Transform* parent, Vec2 at, Component* owner,
                 std::function<void(float)> step);
// A labelled value: the label at `at`, the value text right of it.
Text* ValueRow(const std::string& name, Transform* parent, const std::string& label, Vec2 at);

}  // namespace DevPanel

}  // namespace nova
