/*
 * Thins out a scene to suit the player's graphics settings. Start reads the settings once, tests
 * each rule against them and destroys the objects whose rule matches. The object carrying this
 * component is destroyed as well, unless it is itself listed in a rule; then its own rule decides.
 */
#include "scenery/graphics/SceneGraphicSettingController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/GameController.h"

namespace nova {

namespace {

using Quality = SceneGraphicSettingController::GraphicQualitySettingState;
using Effects = SceneGraphicSettingController::VisualEffectSettingState;
using Operator = SceneGraphicSettingController::LogicalOperator;

constexpr float kOwnObjectDelay = 0.1f;  // seconds

// NotImportant (-1) never equals a stored setting (0 or 1).
bool Equal(Quality q, GraphicsQuality stored) { return static_cast<int>(q) == static_cast<int>(stored); }
bool Equal(Effects e, VisualEffects stored) { return static_cast<int>(e) == static_cast<int>(stored); }

// The settings in force: the player's, or the first-run defaults before any exist.
GameSettings Stored() {
    const GameController* gc = GameController::Instance();
    return gc ? gc->gameSettings : GameSettings{};
}

}  // namespace

void SceneGraphicSettingController::ObjectGraphicalState::Reflect(Reflector& r) {
    r("SceneObj", SceneObj);
    r("graphicQuality", graphicQuality);
    r("visualEffect", visualEffect);
    r("logicalOperator", logicalOperator);
}

void SceneGraphicSettingController::Reflect(Reflector& r) { r("objectGraphicalState", objectGraphicalState); }

// A rule describes the settings under which its object goes. OR needs one side to match and And
// both, so an And rule with a NotImportant side never removes anything.
bool SceneGraphicSettingController::Removes(const ObjectGraphicalState& rule, GraphicsQuality quality,
                                            VisualEffects effects) {
    const bool q = Equal(rule.graphicQuality, quality);
    const bool e = Equal(rule.visualEffect, effects);
    switch (rule.logicalOperator) {
        case Operator::OR: return q || e;
        case Operator::None:
            // Without an operator the quality decides alone, and the visual effect counts only
            // when the quality is NotImportant. With both NotImportant the object stays.
            if (rule.graphicQuality == Quality::NotImportant) return rule.visualEffect != Effects::NotImportant && e;
            return q;
        default: return q && e;  // And, and any other non-zero value
    }
}

bool SceneGraphicSettingController::CheckGraphicQualitySetting(GraphicQualitySettingState graphicQuality) const {
    return Equal(graphicQuality, Stored().graphicsQuality);
}

bool SceneGraphicSettingController::CheckVisualEffectSetting(VisualEffectSettingState visualEffect) const {
    return Equal(visualEffect, Stored().visualEffects);
}

void SceneGraphicSettingController::Start() {
    const GameSettings stored = Stored();
    GameObject* own = &GetGameObject();
    for (const ObjectGraphicalState& rule : objectGraphicalState) {
        GameObject* obj = rule.SceneObj.Get();
        // Set before the destroy call on the next line, which reads this flag to choose the delay.
        if (obj == own) thisSceneObjectInList_ = true;
        if (obj && Removes(rule, stored.graphicsQuality, stored.visualEffects)) DestroySceneObject(obj);
    }
    // Waits until the loop has seen every rule, since any of them may name this object.
    if (!thisSceneObjectInList_) DestroySceneObject(own);
}

void SceneGraphicSettingController::DestroySceneObject(GameObject* obj) {
    if (!obj) return;
    // Only this component's own object is delayed, and only when it is listed among two or more
    // rules; everything else is destroyed with a delay of 0.
    const bool delayed = obj == &GetGameObject() && objectGraphicalState.size() >= 2 && thisSceneObjectInList_;
    Engine::Get().Destroy(obj, delayed ? kOwnObjectDelay : 0.0f);
}

}  // namespace nova
