#include "weapons/shots/Explosions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "race/director/HelperScript.h"

#include <memory>
#include <unordered_map>

namespace nova::Explosions {

void At(const std::string& templateName, const Vec3& position, float destroyTime, float shakePower, float radius,
        GameObject* parent) {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> loaded;
    std::shared_ptr<const Template>& t = loaded[templateName];
    if (!t) t = Template::Load(templateName);
    if (!t) return;
    if (HelperScript* director = HelperScript::Instance()) {
        director->ExplosionEffect(*t, position, destroyTime, shakePower, radius, parent);
        return;
    }
    if (GameObject* effect = Engine::Get().Instantiate(*t, position, Quat(1, 0, 0, 0), parent ? &parent->GetTransform() : nullptr))
        Engine::Get().Destroy(effect, destroyTime);
}

}  // namespace nova::Explosions
