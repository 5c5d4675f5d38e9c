/*
 * Turns its object by speed times frame time, unless the first Update finds that it can rest. The
 * speeds are read afresh each frame, so changing them takes effect at once.
 */
#include "scenery/moving/Rotate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"

namespace nova {

Rotate::Rotate() : rotationVector_(rotationSpeedX, rotationSpeedY, rotationSpeedZ) {}

void Rotate::Reflect(Reflector& r) {
    r("rotationSpeedX", rotationSpeedX);
    r("rotationSpeedY", rotationSpeedY);
    r("rotationSpeedZ", rotationSpeedZ);
}

void Rotate::Update() {
    if (!looked_) {
        looked_ = true;
        const GameObject& o = GetGameObject();
        // Decided once to spare the search through the children on later frames; a collider or
        // sound source added afterwards does not wake a resting object.
        resting_ = RenderSystem::RunIsUnwatched() && !o.GetComponentInChildren<Collider>(true) &&
                   !o.GetComponentInChildren<AudioSource>(true);
    }
    if (resting_) return;
    GetTransform().Rotate(Vec3(rotationSpeedX, rotationSpeedY, rotationSpeedZ) * Time::DeltaTime());
}

}  // namespace nova
