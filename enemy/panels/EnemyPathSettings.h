#pragma once
// A developer panel for tuning the computer ships' paths during a race. Its
// button ("Enemy Path") pauses the race and shows the settings: pick the
// right, middle or left path and tune its look-ahead (the animator's velocity
// bias and sample count) and its tracking (the follower's lerp factor and
// precision); point the race camera at the ship a path follows or at the
// player; make a ship's body kinematic or dynamic; show the steering point
// ("Target_AI") a ship aims at. Nothing is saved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace nova {

class Button;
class GameObject;
class PathFollower;
class RaceCameraRig;
class Slider;
class Text;
class Toggle;
class WaypointPathAnimator;

class EnemyPathSettings : public Component {
public:
    Ref<Button> pauseButton;
    Ref<Text> pauseButtonText;
    Ref<GameObject> blackPanel, settingObjs;
    Ref<Text> currentPathSettingsInfo, currentCameraTargetInfo;
    Ref<GameObject> plusMinusButtonsObjs, precisionObj, preSamplePathObj, sethPathButtonObj, pathSettingsObj,
        cameraTargetObj, SetShipsKinematicStateObj, kinematicToggleObjs, SetEnemyTarget_AIStateObj,
        target_AIToggleObjs;
    Ref<GameObject> RightPathObj, MiddlePathObj, LeftPathObj;
    Ref<Slider> VelocityBiasSlider, LerpFactorSlider;
    Ref<Text> velocityBiasSliderValue, lerpFactorSliderValue, precisionValueText, preSamplePathValueText;
    Ref<Toggle> rightEnemyCameraToggle, middileEnemyCameraToggle, leftEnemyCameraToggle, playerCameraToggle,
        ChangeEnginePowerToggle;
    Ref<GameObject> targetAISampleObj;

    void Reflect(Reflector& r) override;
    void Start() override;

    void GamePauseState();
    void SetInitialTextValue();
    void SetPathValues(const std::string& value);
    void SetVelocityBiasFromSlider(float value);
    void SetLerpFactorFromSlider(float value);
    void ChangeVelocityBiasFromButtons(float multiplier);
    void ChangeLerpFactorFromButtons(float multiplier);
    void ChangePrecisionValue(int value);
    void ChangePreSamplePathValue(int value);
    void SetCameraTarget(const std::string& value);
    void SetShipKinematic(bool value) { currentSelectedKinematicToggleState_ = value; }
    void SetEnemyTarget_AI(bool value) { currentSelectedTarget_AIToggleState_ = value; }
    void SelectedKinematicShip(const std::string& value);
    void SelectedEnemyTarget_AI(const std::string& value);

    GameObject* CurrentSelectedPath() const;
    const std::string& CurrentSelectedPathName() const { return currentSelectedPathName_; }
    bool IsPausedByPanel() const { return paused_; }

private:
    void FindScene();
    void BuildLayout();
    void BindControls();
    void HideAtStart();
    void AddTargetMarkers();
    GameObject* PathObject(const std::string& value) const;
    GameObject* ShipOnPath(const std::string& value) const;
    PathFollower* Follower() const;
    WaypointPathAnimator* Animator() const;
    void ShowPathValues();

    Ref<RaceCameraRig> autoCamScript_;
    Ref<GameObject> playerTrans_;
    std::vector<Ref<GameObject>> enemies_;
    Ref<GameObject> currentSelectedPath_;
    std::string currentSelectedPathName_;
    bool currentSelectedKinematicToggleState_ = false;
    bool currentSelectedTarget_AIToggleState_ = false;
    bool paused_ = false;
    bool updating_ = false;
};

}  // namespace nova
