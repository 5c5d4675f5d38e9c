/*
 * Picks a camera by a falling order of preference and copies its position, leaving this object's
 * rotation alone.
 */
#include "scenery/track/SkyAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace nova {

void SkyAnchor::LateUpdate() {
    // The race camera, else whichever camera is on (the fly-over's).
    Camera* camera = Camera::Main();
    if (!camera) {
        for (Camera* c : Camera::AllCameras())
            if (c->IsActiveAndEnabled() && !c->targetTexture) {
                camera = c;
                break;
            }
    }
    // Last resort: the first camera in the list, even a disabled one or one that draws to a
    // texture.
    if (!camera) {
        const auto all = Camera::AllCameras();
        if (!all.empty()) camera = all.front();
    }
    if (camera) GetTransform().SetPosition(camera->GetTransform().Position());
}

}  // namespace nova
