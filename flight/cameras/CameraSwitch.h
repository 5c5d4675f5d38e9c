#pragma once
// A HUD button that cycles the race camera through its views (position,
// rotation and field of view), remembers the choice in the saved
// lastCameraPosIndex, and slides in a label with the view's name. Without
// views of its own it takes those of the scene's RaceCameraRig.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/cameras/DifferentCameraViews.h"

#include <vector>

namespace nova {

class Button;
class Camera;
class LookBack;
class RectTransform;
class Text;

class CameraSwitch : public Component {
public:
    std::vector<DifferentCameraViews> differentCameraViews;
    Ref<Camera> mainCamera;
    Ref<Button> switchButton;
    int m_CurrentCameraPos = 0;
    Ref<LookBack> lookBackScript;
    Ref<Text> cameraText;
    Ref<RectTransform> cameraTextTransform;
    Vec2 cameraTextStartPos{0, 0};

    static constexpr float kLabelShownX = -164.0f;  // anchored x of the shown label

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The desktop's switch: the C key or the gamepad's Y button.
    void Update() override;

    // The button's handler: the next view, or the first after the last.
    void NextCamera();

    // Moves the camera to view `index` over 0.5 s with the button disabled;
    // ends there (or when the camera is gone).
    Routine ChangeCameraPos(int index);
    // Slides the view's name in, holds it 2 s, slides it out; ends then.
    Routine ChangeCameraText(int index);

private:
    void Bind();
    const DifferentCameraViews* View(int index) const;
    LookBack* Look();
    void ApplyView(const DifferentCameraViews& view);
    void ShowName(const DifferentCameraViews& view);
    bool bound_ = false;
    bool applied_ = false;
    std::uint64_t listener_ = 0;
};

// The saved camera view, or 0 when it is not one of `count` views.
int ValidCameraIndex(int saved, int count);

}  // namespace nova
