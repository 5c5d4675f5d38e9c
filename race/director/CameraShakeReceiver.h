#pragma once
// The race camera's shake, as the race code sees it. The camera-shake
// component on the scene object "Pivot" implements it; the director finds it
// there and explosions, hits and boosts shake the camera through it.
namespace nova {

class CameraShakeReceiver {
public:
    virtual ~CameraShakeReceiver() = default;
    // A shake of `amount` that fades out over `duration` seconds.
    virtual void ShakeCamera(float amount, float duration) = 0;
    // A short shake that does not restart one already running.
    virtual void ShakeCameraOnce(float amount, float duration) = 0;
};

}  // namespace nova
