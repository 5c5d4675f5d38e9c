#pragma once
// A short effect wrapped round a ship's hull (an item taken, a boost, a kill,
// a ship bought or upgraded): an effect template carries this script, its
// particle systems and optionally a MeshMaterialEffect child. Spawned on the
// ship and handed the hull's mesh renderer, it makes its particles rise from
// the hull's surface, may lay an overlay material over the hull, and when it
// ends stops emitting, takes the overlay off and goes once the last particle
// has faded.
//
// Callers use Spawn (in a race) or SpawnInGarage; an effect started without
// auto-destruction is ended by the caller with End().
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace nova {

class GameObject;
class Material;
class MeshMaterialEffect;
class MeshRenderer;
class Transform;

class MeshEffectScript : public Component {
public:
    // The effect templates and how long each lasts.
    static constexpr const char* kItemEffect = "Effects/ItemMeshEffect";      // an item taken: 1.8 s
    static constexpr const char* kBoostEffect = "Effects/BoostMeshEffect";    // a boost: 2 s, ended by the boost
    static constexpr const char* kKillEffect = "Effects/KillMeshEffect";      // a kill: 1.5 s
    static constexpr const char* kHealEffect = "Effects/HealMeshEffect";      // health restored: 1.5 s
    static constexpr const char* kShieldEffect = "Effects/ShieldMeshEffect";  // shield up: ended by the shield
    static constexpr const char* kGarageEffect = "Effects/GarageMeshEffect";  // bought or upgraded: 1.5 s
    static constexpr const char* kDeathEffect = "Effects/DeathMeshEffect";    // a wreck: ended at its revival
    static constexpr float kItemSeconds = 1.8f, kBoostSeconds = 2.0f, kKillSeconds = 1.5f, kHealSeconds = 1.5f,
                           kGarageSeconds = 1.5f;

    // A race ship's hull: the renderer of the first child of its "RollRotater".
    static MeshRenderer* HullOf(GameObject& ship);
    // The race callers' one call: `effect` on `ship`'s hull, riding on the ship,
    // e.g. PlayOnShip(ship, kKillEffect, kKillSeconds); null without a hull.
    static MeshEffectScript* PlayOnShip(GameObject& ship, const char* effect, float seconds, bool autoDestroy = true);

    // Spawns the effect template `name` under `parent` on the hull `mesh`; null
    // (logged) when the template is missing or carries no MeshEffectScript.
    static MeshEffectScript* Spawn(const std::string& name, MeshRenderer* mesh, Transform* parent,
                                   float destroyDuration, bool autoDestroy);
    static MeshEffectScript* SpawnInGarage(const std::string& name, MeshRenderer* mesh, Transform* parent,
                                           float destroyDuration, bool autoDestroy = true);

    void SetEffectProperties(MeshRenderer* mesh, float destroyDuration, bool autoDestroy);
    void SetGarageEffect(MeshRenderer* mesh, float destroyDuration, bool autoDestroy);
    // Starts DestroyMeshEffect by name (once).
    void End();

    Routine DestroyMeshEffect();
    Routine AutoDestroyMeshEffect(float duration);
    Routine AutoDestroyGarageMeshEffect(float duration);
    void ParticleSystemMeshEffect();
    void AddMaterialEffectToMesh();
    void OnDestroy() override;

    MeshRenderer* Target() const;
    bool OverlayUsed() const;
    GameObject* Overlay() const;  // the renderer drawing the overlay, while it is on
    bool Ending() const { return ending_; }

private:
    void Begin(MeshRenderer* mesh, bool withOverlay);
    void RemoveMaterialEffect();
    Ref<MeshRenderer> meshRenderer_;
    Ref<MeshMaterialEffect> meshMatEffect_;
    std::shared_ptr<Material> overlay_;
    Ref<GameObject> overlayObject_;
    bool ending_ = false;
};

}  // namespace nova
