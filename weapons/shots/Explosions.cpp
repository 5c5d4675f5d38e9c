/*
 * Shows a blast from the shot pool, has the director add sound and shake, and books its return
 * after `destroyTime`. If the pool can't supply the effect, there is no sound or shake either. A
 * blast given a parent hangs on it until then.
 */
#include "weapons/shots/Explosions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "race/director/HelperScript.h"
#include "weapons/shots/ShotPool.h"

namespace nova::Explosions {

void At(const std::string& templateName, const Vec3& position, float destroyTime, float shakePower, float radius,
        GameObject* parent) {
    ShotPool& pool = ShotPool::Scene();
    GameObject* effect = pool.Take(templateName, position, Quat(1, 0, 0, 0));
    if (!effect) return;
    if (parent) effect->GetTransform().SetParent(&parent->GetTransform(), true);
    if (HelperScript* director = HelperScript::Instance())
        director->ExplosionSoundAndShake(*effect, effect->GetComponent<AudioSource>(), position, shakePower, radius);
    pool.Give(*effect, destroyTime);
}

}  // namespace nova::Explosions
