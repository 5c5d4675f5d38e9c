#pragma once
// Thins a scene out for weaker phones: when the scene starts, each rule may
// remove one scene object according to the player's graphics quality and
// visual-effects setting. A controller whose own object no rule names removes
// itself (and everything below it) once the rules are applied, so a scene can
// hang the objects it drops on low settings under the controller.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "state/config/GraphicsQuality.h"
#include "state/config/VisualEffects.h"

#include <vector>

namespace nova {

class GameObject;

class SceneGraphicSettingController : public Component {
public:
    enum class GraphicQualitySettingState { NotImportant = -1, Normal = 0, High = 1 };
    enum class VisualEffectSettingState { NotImportant = -1, Close = 0, Open = 1 };
    enum class LogicalOperator { None = 0, OR = 1, And = 2 };

    struct ObjectGraphicalState {
        Ref<GameObject> SceneObj;
        GraphicQualitySettingState graphicQuality = GraphicQualitySettingState::NotImportant;
        VisualEffectSettingState visualEffect = VisualEffectSettingState::NotImportant;
        LogicalOperator logicalOperator = LogicalOperator::None;
        void Reflect(Reflector& r);
    };

    // In scene files the two settings are numbers (-1 not important, 0, 1), the operator a name.
    std::vector<ObjectGraphicalState> objectGraphicalState;

    void Reflect(Reflector& r) override;
    void Start() override;

    bool CheckGraphicQualitySetting(GraphicQualitySettingState graphicQuality) const;
    bool CheckVisualEffectSetting(VisualEffectSettingState visualEffect) const;
    void DestroySceneObject(GameObject* obj);

    // Whether a rule removes its object at these settings.
    static bool Removes(const ObjectGraphicalState& rule, GraphicsQuality quality, VisualEffects effects);

private:
    bool thisSceneObjectInList_ = false;
};

template <>
struct EnumNames<SceneGraphicSettingController::LogicalOperator> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"None", "OR", "And"};
        return names;
    }
};

}  // namespace nova
