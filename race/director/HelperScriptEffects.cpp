// The race director's helpers for damage, random draws, explosions and
// putting a ship back on the track.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/CameraShakeReceiver.h"
#include "race/director/DirectorRules.h"
#include "race/director/HelperScript.h"
#include "race/director/RoadPlacement.h"
#include "state/GameController.h"
#include "state/audio/SoundController.h"

namespace nova {

// The player's strike is the value already computed for the ship, so the model name plays no part.
// Other ships take their model's strike from the garage times the level's factor: 10 * 1.25 =
// 12.5. An unknown model or a missing configuration gives 0.
float HelperScript::CheckShipDamageFactor(const std::string& modelName, const std::string& shipTag) const {
    if (shipTag == "Player") return shipStrike;
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return 0;
    for (const SpaceShips& s : gc->Config().garageAsset.spaceShips)
        if (s.shipMeshModelName == modelName) return s.shipStrike * extraEnemyStrikeFactor;
    return 0;
}

int HelperScript::GenerateRandomNum(int lastRandNum) const {
    return DirectorRules::DrawAvoiding(itemCatalogueCount, {lastRandNum});
}

// With 6 items and the last draws 2 and 4, the result is one of 0, 1, 3 and 5. A value outside the
// range excludes nothing.
int HelperScript::GenerateRandomNum(int lastRandNum, int lastTwice) const {
    return DirectorRules::DrawAvoiding(itemCatalogueCount, {lastRandNum, lastTwice});
}

std::string HelperScript::GenerateRandomName() const {
    GameController* gc = GameController::Instance();
    // A lasting empty list lets the reference below bind to either list without copying the names.
    static const std::vector<std::string> kNoNames;
    const std::vector<std::string>& pool =
        gc && gc->HasConfig() ? gc->Config().enemyNamesAsset.EnemyNames : kNoNames;
    // The drawn name isn't added to EnemyNames here; until the caller adds it, a later draw can
    // return it again.
    return DirectorRules::DrawName(pool, EnemyNames);
}

float HelperScript::ExplosionDuration(const Template& explosion) {
    const nlohmann::json& root = explosion.Root();
    // Reads the duration from the template's data, so nothing has to be spawned. Child objects
    // aren't searched, and a particle system without a numeric duration is passed over.
    if (auto it = root.find("components"); it != root.end() && it->is_array())
        for (const nlohmann::json& c : *it)
            if (c.value("type", std::string()) == "ParticleSystem") {
                const auto d = c.find("duration");
                if (d != c.end() && d->is_number()) return d->get<float>();
            }
    return 1.0f;
}

GameObject* HelperScript::ExplosionEffect(const Template& explosion, const Vec3& pos, float destroyTime,
                                          float shakePower, float radius, GameObject* par) {
    Engine& engine = Engine::Get();
    GameObject* effect = engine.Instantiate(explosion, pos, Quat(1, 0, 0, 0), par ? &par->GetTransform() : nullptr);
    if (!effect) return nullptr;
    // Passing no source makes a new one on the effect itself, so the destruction timed below also
    // ends the sound.
    ExplosionSoundAndShake(*effect, nullptr, pos, shakePower, radius);
    engine.Destroy(effect, destroyTime);
    return effect;
}

AudioSource* HelperScript::ExplosionSoundAndShake(GameObject& effect, AudioSource* source, const Vec3& pos,
                                                  float shakePower, float radius) {
    // Without a SoundController the source stays null and only the sound is skipped; the shake
    // below still happens.
    if (SoundController* sound = SoundController::Instance(); sound && !source)
        source = sound->CreateSource("explosion", "SoundFX", &effect, 3, shakePower * 9, false, 1, 1);
    if (source) {
        // Slightly random pitch and volume keep repeated explosions from sounding identical.
        source->pitch = Random::Range(0.9f, 1.0f);
        source->volume = Random::Range(0.8f, 1.0f);
        source->Play();
    }
    PhysicsWorld* world = PhysicsWorld::Find();
    CameraShakeReceiver* shake = CameraShake();
    if (world && radius > 0) {
        // Kept between calls to reuse its storage; the contents matter only from the query to the
        // end of the loop.
        static thread_local std::vector<Collider*> hits;
        world->OverlapSphere(pos, radius, hits, Layers::GetMask({"CheckCollider"}), QueryTriggers::Collide);
        for (Collider* c : hits) {
            if (!c->GetTransform().Root().GetGameObject().CompareTag("Player")) continue;
            // Measured to the nearest point of the collider's bounds, not to the ship's centre. At
            // distance 2.5 with radius 10 and power 2, k is 0.25, which gives a shake of 1.5 for
            // 0.75 seconds.
            const float d = Vector::Distance(pos, c->ClosestPointOnBounds(pos));
            const DirectorRules::Shake s = DirectorRules::ExplosionShake(d, radius, shakePower);
            if (shake) shake->ShakeCamera(s.amount, s.seconds);
        }
    }
    return source;
}

void HelperScript::PlaceObjToClosestTransform(CheckPointScript& tracker) {
    const auto& points = RaceManager::checkPoints;
    if (points.empty()) return;
    int index = tracker.lastCheckPoint;
    float sign = 1.0f;
    // -1 means no checkpoint has been passed yet. The ship then goes 3 to 6 units behind its first
    // checkpoint instead of ahead of the last one, so it still has to cross it.
    if (index == -1) {
        index = tracker.firstCheckIndex;
        sign = -1.0f;
    }
    if (index < 0 || index >= static_cast<int>(points.size())) index = 0;
    Collider* checkpoint = points[static_cast<std::size_t>(index)].Get();
    if (!checkpoint) return;
    const Transform& cp = checkpoint->GetTransform();
    Transform& ship = tracker.GetTransform();
    const Vec3 position = cp.Position() + cp.Forward() * Random::Range(3.0f, 6.0f) * sign +
                          cp.Right() * Random::Range(-2.0f, 2.0f) + cp.Up() * 0.5f;
    // The ship is set half a unit above the checkpoint first, because PlaceOnRoad starts from its
    // current pose and brings it down along the director's own down direction.
    ship.SetPositionAndRotation(position, cp.Rotation());
    RoadPlacement::PlaceOnRoad(ship, -GetTransform().Up());
}

}  // namespace nova
