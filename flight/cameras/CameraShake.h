#pragma once
// Shakes the race camera's pivot for hits, boosts and explosions: a random
// offset of up to amount/25 m and a random tilt of up to `amount` degrees each
// frame, both fading to nothing over the shake's duration. One shake runs at a
// time; ShakeCamera(amount, duration) retunes a running one, ShakeCameraOnce
// leaves it alone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "race/director/CameraShakeReceiver.h"

namespace nova {

class CameraShake : public Component, public CameraShakeReceiver {
public:
    bool debugMode = false;
    float shakeAmount = 0;
    float shakeDuration = 0;
    float shakePercentage = 0;
    float startAmount = 0;
    float startDuration = 0;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5;
    Vec3 localInitialPos{0.0f};
    Quat localInitialQuart{1, 0, 0, 0};

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDisable() override;

    void ShakeCamera();
    void ShakeCamera(float amount, float duration) override;
    void ShakeCameraOnce(float amount, float duration) override;

private:
    void Begin();
    // Ends when the duration has run out (frozen while the race is paused) or with the pivot.
    Routine Shake();
    bool captured_ = false;
};

}  // namespace nova
