#pragma once
// The start fly-over on the camera object "PanningCamera". Its animator's
// integer "TrackAnim" (the track's panningCamIndex) picks the fly-over state;
// the clip drives the progress along the track's fly-over route (the x of the
// child "FlyOverProgress", 0 to 1) and calls back: EnableMainCamera when the
// race camera should take over the picture, playCountDownAnim at the end.
// Until then the HUD, the touch controls and the race camera are off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class FlyOverRoute;
class GameObject;

class PanningCamera : public Component {
public:
    Ref<Animator> countDownAnim;
    Ref<Animator> anim;
    Ref<Canvas> controlCanvas;
    AudioSource* source = nullptr;
    Ref<Camera> mainCamera;
    std::string progressPath = "FlyOverProgress";

    void Reflect(Reflector& r) override;
    void Start() override;
    void LateUpdate() override;

    void EnableMainCamera();
    void playCountDownAnim();

    // Progress along the route, 0 to 1, as the clip last wrote it.
    float Progress() const;

private:
    static void SetCanvasEnabled(const char* path, bool enabled);
    Ref<FlyOverRoute> route_;
    Ref<GameObject> progress_;
    bool done_ = false;
};

}  // namespace nova
