#pragma once
// One selectable race-camera view: a placeholder whose local position and
// rotation the camera takes, its field of view and the text key of its name.
#include "engine/core/Object.h"

#include <string>

namespace nova {

class GameObject;
class Reflector;

struct DifferentCameraViews {
    Ref<GameObject> cameraTr;
    int cameraIndex = 0;   // equals the view's position in the list
    int cameraFOV = 60;    // degrees
    std::string languageKeyword;

    void Reflect(Reflector& r);
};

}  // namespace nova
