/*
 * Fills a ball or its surface with randomly turned and scaled copies of a template, then can spin
 * and sway their common parent. Start records the rest position and calls Spawn once; Spawn bounds
 * the count, loads the template and instantiates the copies under this object's transform. Update
 * moves only that transform, which carries the children along.
 */
#include "scenery/moving/CreateMeteor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace nova {

namespace {

constexpr int kMostMeteors = 2000;  // a mistyped count must not stall the scene

// A uniformly random direction (a point on the unit sphere).
Vec3 OnUnitSphere() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * Mathf::Pi);
    // A uniform z with a uniform angle spreads points evenly over the sphere; max keeps rounding
    // from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// A uniformly random point inside the unit ball.
Vec3 InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Random::Value()); }

}  // namespace

void CreateMeteor::Reflect(Reflector& r) {
    r("meteorPrefab", meteorPrefab);
    r("meteorNumber", meteorNumber);
    r("radius", radius);
    r("isInsideUnitSphere", isInsideUnitSphere);
    r("rotateThisObject", rotateThisObject);
    r("isTranslateOn", isTranslateOn);
    r("isRotateOn", isRotateOn);
    r("scaleMin", scaleMin);
    r("scaleMax", scaleMax);
}

int CreateMeteor::SpawnCount(float number) {
    // The negated test turns NaN into 0 as well. Otherwise 2.1 gives 3, and the cap is applied as
    // a double so a huge number never reaches the int cast.
    if (!(number > 0)) return 0;
    return static_cast<int>(std::min(std::ceil(static_cast<double>(number)), static_cast<double>(kMostMeteors)));
}

void CreateMeteor::Start() {
    defaultPos_ = GetTransform().Position();
    Spawn();
}

void CreateMeteor::Spawn() {
    const int count = SpawnCount(meteorNumber);
    // Exactly 2000 is a legal count, so the number itself is compared too before logging.
    if (count == kMostMeteors && meteorNumber > static_cast<float>(kMostMeteors))
        Log::error("CreateMeteor on \"{}\": meteorNumber {} is more than a field holds; spawning {}",
                   GetGameObject().Name(), meteorNumber, kMostMeteors);
    if (count == 0) return;
    std::shared_ptr<const Template> prefab = Template::Load(meteorPrefab);
    if (!prefab) {
        Log::error("CreateMeteor on \"{}\": no meteor template \"{}\"", GetGameObject().Name(), meteorPrefab);
        return;
    }
    Engine& engine = Engine::Get();
    const Vec3 centre = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        // The cube root in InsideUnitSphere evens out the density: half of the points lie beyond
        // 0.79 of the radius, where a plain random factor would crowd the centre.
        const Vec3 place = centre + radius * (isInsideUnitSphere ? InsideUnitSphere() : OnUnitSphere());
        const Quat turn = Rotation::Euler(static_cast<float>(Random::Range(0, 360)),
                                          static_cast<float>(Random::Range(0, 360)),
                                          static_cast<float>(Random::Range(0, 360)));
        GameObject* meteor = engine.Instantiate(*prefab, place, turn, &GetTransform());
        if (!meteor) continue;
        // One draw serves all three axes, so the meteor keeps its proportions.
        const float s = Random::Range(scaleMin, scaleMax);
        meteor->GetTransform().SetLocalScale({s, s, s});
    }
}

void CreateMeteor::Update() {
    Transform& t = GetTransform();
    if (isRotateOn) t.Rotate(rotateThisObject * Time::DeltaTime());
    // Set outright from defaultPos_, so the sway cannot drift: it runs between 3 and -3 along z,
    // once every 3.14 seconds of game time.
    if (isTranslateOn)
        t.SetPosition(defaultPos_ + Vec3(0, 0, 3.0f * static_cast<float>(std::cos(2.0 * Time::GameTime()))));
}

}  // namespace nova
