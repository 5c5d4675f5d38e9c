/*
 * Shakes a camera pivot by giving it a new random offset and tilt each frame, with the strength
 * fading over the duration, and then puts it back in its stored rest pose. The public calls set
 * the amounts and go through Begin, which lets only one Shake routine run at a time. That routine
 * reads the shared fields each frame, so changes to them act on a shake in progress.
 */
#include "flight/cameras/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "race/director/RaceState.h"

namespace nova {

namespace {
Vec3 InsideUnitSphere() {
    for (;;) {
        // Draws from the enclosing cube until a point lands in the ball, which keeps the spread
        // even: (0.9, 0.9, 0.9) has squared length 2.43 and is drawn again.
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void CameraShake::Reflect(Reflector& r) {
    r("debugMode", debugMode);
    r("shakeAmount", shakeAmount);
    r("shakeDuration", shakeDuration);
    r("smooth", smooth);
    r("smoothAmount", smoothAmount);
}

void CameraShake::Start() {
    // The rest pose is taken before a debug shake moves the pivot.
    localInitialPos = GetTransform().LocalPosition();
    localInitialQuart = GetTransform().LocalRotation();
    captured_ = true;
    if (debugMode) ShakeCamera();
}

void CameraShake::OnDisable() {
    // A deactivated pivot ends the shake's routine; leave the pivot at rest.
    if (!isRunning) return;
    StopRoutines("Shake");
    GetTransform().SetLocalPosition(localInitialPos);
    GetTransform().SetLocalRotation(localInitialQuart);
    shakeAmount = shakeDuration = 0.0f;
    // The stopped routine does not reach its own reset, and with this still set Begin would refuse
    // later shakes.
    isRunning = false;
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    Begin();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    // During a shake Begin returns early, but the running routine picks up these values, so the
    // fade starts over from them.
    shakeAmount = startAmount = amount;
    shakeDuration = startDuration = duration;
    Begin();
}

void CameraShake::ShakeCameraOnce(float amount, float duration) {
    if (isRunning) return;
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    Begin();
}

void CameraShake::Begin() {
    if (isRunning || !GetGameObject().ActiveInHierarchy()) return;
    if (!captured_) {
        localInitialPos = GetTransform().LocalPosition();
        localInitialQuart = GetTransform().LocalRotation();
        captured_ = true;
    }
    isRunning = true;
    StartRoutine(Shake(), "Shake");
}

Routine CameraShake::Shake() {
    Transform& t = GetTransform();
    while (shakeDuration > 0.0f) {
        // While paused, neither the pose nor the remaining time changes.
        if (RaceState::Current().Paused()) {
            co_await WaitFrame();
            continue;
        }
        const Vec3 offset = InsideUnitSphere() * (shakeAmount / 25.0f);
        t.SetLocalPosition(localInitialPos + Vec3(offset.x, offset.y, 0.0f));
        const Vec3 r = InsideUnitSphere() * shakeAmount;
        // Linear fade, used from the next frame on: a shake started at amount 2 for 1 s has amount
        // 0.5 when 0.25 s are left.
        shakePercentage = startDuration > 0 ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        shakeDuration -= Time::DeltaTime();
        const Quat tilt = Rotation::Euler(r.x, r.y, 0.0f);
        t.SetLocalRotation(smooth ? Rotation::Slerp(t.LocalRotation(), tilt, Time::DeltaTime() * smoothAmount) : tilt);
        co_await WaitFrame();
    }
    t.SetLocalRotation(localInitialQuart);
    t.SetLocalPosition(localInitialPos);
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    isRunning = false;
}

}  // namespace nova
