/*
 * Plays a templated particle effect on a mesh, with an optional material overlay, and cleans up
 * after it. The spawn functions instantiate the template and hand the mesh to Begin, which starts
 * the particles and adds the overlay. A timer routine or a direct call then reaches End, which
 * starts the fade-out. The overlay goes at once, while the effect's object stays until its
 * particles are gone. The race and garage paths differ in when the overlay is used and how time is
 * counted.
 */
#include "scenery/effects/MeshEffectScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "scenery/effects/MeshMaterialEffect.h"
#include "scenery/effects/RaceEffectState.h"
#include "state/GameController.h"

#include <algorithm>

namespace nova {

namespace {

// Places the new object at the parent's world position and rotation, or at the origin unrotated
// without a parent. Returns null when the template is missing, cannot be instantiated or lacks the
// script; in the last case the useless object is destroyed as well.
MeshEffectScript* SpawnTemplate(const std::string& name, Transform* parent) {
    std::shared_ptr<const Template> t = Template::Load(name);
    if (!t) {
        Log::error("mesh effect: no template \"{}\"", name);
        return nullptr;
    }
    const Vec3 at = parent ? parent->Position() : Vec3(0.0f);
    const Quat turn = parent ? parent->Rotation() : Quat(1, 0, 0, 0);
    GameObject* o = Engine::Get().Instantiate(*t, at, turn, parent);
    if (!o) return nullptr;
    auto* script = o->GetComponent<MeshEffectScript>();
    if (!script) {
        Log::error("mesh effect: template \"{}\" has no MeshEffectScript", name);
        Engine::Get().Destroy(o);
    }
    return script;
}

// The overlay only with high quality and effects open.
bool RichEffects() {
    // Without a GameController the default GameSettings decide.
    const GameController* gc = GameController::Instance();
    const GameSettings s = gc ? gc->gameSettings : GameSettings{};
    return s.graphicsQuality == GraphicsQuality::High && s.visualEffects == VisualEffects::Open;
}

}  // namespace

// Relies on the ship's hierarchy: the hull must be the first child of "RollRotater". Another child
// placed before it would be taken instead, and the result is null if that child has no
// MeshRenderer.
MeshRenderer* MeshEffectScript::HullOf(GameObject& ship) {
    Transform* roll = ship.GetTransform().Find("RollRotater");
    if (!roll || roll->ChildCount() == 0) return nullptr;
    return roll->GetChild(0)->GetGameObject().GetComponent<MeshRenderer>();
}

MeshEffectScript* MeshEffectScript::PlayOnShip(GameObject& ship, const char* effect, float seconds, bool autoDestroy) {
    MeshRenderer* hull = HullOf(ship);
    // The effect is parented to the ship's root, while the hull only supplies the mesh. A ship
    // without a hull gets no effect, so callers must handle null.
    return hull ? Spawn(effect, hull, &ship.GetTransform(), seconds, autoDestroy) : nullptr;
}

MeshEffectScript* MeshEffectScript::Spawn(const std::string& name, MeshRenderer* mesh, Transform* parent,
                                          float destroyDuration, bool autoDestroy) {
    MeshEffectScript* e = SpawnTemplate(name, parent);
    if (e) e->SetEffectProperties(mesh, destroyDuration, autoDestroy);
    return e;
}

MeshEffectScript* MeshEffectScript::SpawnInGarage(const std::string& name, MeshRenderer* mesh, Transform* parent,
                                                  float destroyDuration, bool autoDestroy) {
    MeshEffectScript* e = SpawnTemplate(name, parent);
    if (e) e->SetGarageEffect(mesh, destroyDuration, autoDestroy);
    return e;
}

MeshRenderer* MeshEffectScript::Target() const { return meshRenderer_.Get(); }
bool MeshEffectScript::OverlayUsed() const { return meshMatEffect_.Get() != nullptr; }
GameObject* MeshEffectScript::Overlay() const { return overlayObject_.Get(); }

// Both references are set first because the two steps after them read them. Without an overlay
// meshMatEffect_ is null, AddMaterialEffectToMesh returns early and only the particles play.
void MeshEffectScript::Begin(MeshRenderer* mesh, bool withOverlay) {
    meshRenderer_ = mesh;
    meshMatEffect_ = withOverlay ? GetGameObject().GetComponentInChildren<MeshMaterialEffect>(true) : nullptr;
    ParticleSystemMeshEffect();
    AddMaterialEffectToMesh();
}

void MeshEffectScript::SetEffectProperties(MeshRenderer* mesh, float destroyDuration, bool autoDestroy) {
    Begin(mesh, RichEffects());
    if (autoDestroy) StartRoutine(AutoDestroyMeshEffect(destroyDuration), "AutoDestroyMeshEffect");
}

void MeshEffectScript::SetGarageEffect(MeshRenderer* mesh, float destroyDuration, bool autoDestroy) {
    // The garage asks for the overlay whatever the quality settings are, and its timer does not
    // look at the race state.
    Begin(mesh, true);
    if (autoDestroy) StartRoutine(AutoDestroyGarageMeshEffect(destroyDuration), "AutoDestroyGarageMeshEffect");
}

void MeshEffectScript::ParticleSystemMeshEffect() {
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        GameObject& o = ps->GetGameObject();
        o.SetActive(false);
        // Point emitters keep their shape; other shapes emit from the target mesh. The change is
        // made while the object is inactive, and the system is played once it is active again.
        if (ps->Main().shape != EmitterShape::Point && meshRenderer_) ps->SetShapeMeshRenderer(meshRenderer_.Get());
        o.SetActive(true);
        ps->Play(false);
    }
}

// The overlay is drawn by a renderer of its own on the hull's object, over
// every part of the hull's mesh (a hull has several parts, each with its own
// material, so an extra material slot would cover only one of them); taking
// it off removes that renderer and leaves the hull's materials untouched.
void MeshEffectScript::AddMaterialEffectToMesh() {
    const MeshMaterialEffect* effect = meshMatEffect_.Get();
    MeshRenderer* renderer = meshRenderer_.Get();
    if (!effect || !renderer) return;
    overlay_ = effect->OverlayMaterial();
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    // One material entry per part: a mesh of three parts gets the same overlay three times. At
    // least one entry is kept when there is no mesh or it reports no parts.
    const int parts = filter && filter->mesh ? std::max(1, filter->mesh->SubMeshCount()) : 1;
    if (effect->IsFirstMaterial) {
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(static_cast<std::size_t>(parts), overlay_));
        return;
    }
    if (!filter || !filter->mesh) return;
    GameObject* o = Engine::Get().CreateObject("MeshEffectOverlay", &renderer->GetTransform());
    // Same layer as the hull, so a camera that draws or skips the hull by layer treats the overlay
    // alike.
    o->SetLayer(renderer->GetGameObject().Layer());
    o->AddComponent<MeshFilter>()->mesh = filter->mesh;
    o->AddComponent<MeshRenderer>()->SetSharedMaterials(
        std::vector<std::shared_ptr<Material>>(static_cast<std::size_t>(parts), overlay_));
    overlayObject_ = o;
}

// Can be called repeatedly: the reference is cleared, so the second call, from OnDestroy after a
// normal fade-out, finds nothing to do.
void MeshEffectScript::RemoveMaterialEffect() {
    if (GameObject* o = overlayObject_.Get()) Engine::Get().Destroy(o);
    overlayObject_ = nullptr;
}

// The overlay hangs under the hull, not under this object, so it would stay on the ship if the
// effect were destroyed without going through End.
void MeshEffectScript::OnDestroy() { RemoveMaterialEffect(); }

void MeshEffectScript::End() {
    // Once the fade-out has begun, a later call, such as the timer running out after a manual End,
    // does nothing.
    if (ending_) return;
    StartRoutine(DestroyMeshEffect(), "DestroyMeshEffect");
}

// Counts race time: held while paused, cut short when the player dies.
Routine MeshEffectScript::AutoDestroyMeshEffect(float duration) {
    float timer = 0;
    while (timer < duration) {
        const RaceEffectFlags race = RaceEffectState::Now();
        // Death is tested before pause, so it ends the effect even while the race is held. With a
        // duration of 3, a pause of 5 seconds makes the effect last about 8. A duration of 0 ends
        // it without waiting a frame.
        if (race.isDead) break;
        if (!race.isPaused) timer += Time::DeltaTime();
        co_await WaitFrame();
    }
    End();
}

// Ends after `duration` game seconds.
Routine MeshEffectScript::AutoDestroyGarageMeshEffect(float duration) {
    co_await WaitSeconds(duration);
    End();
}

// Ends when the last particle has faded, with the effect's object.
Routine MeshEffectScript::DestroyMeshEffect() {
    ending_ = true;
    RemoveMaterialEffect();
    // Kept as Ref because the wait spans frames and a system may be destroyed meanwhile; such a
    // system counts as faded. With no systems at all the object is destroyed straight away.
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        ps->Stop(false);
        systems.emplace_back(ps);
    }
    const auto alive = [&systems] {
        for (const Ref<ParticleSystem>& ps : systems)
            if (ps && ps->IsAlive(false)) return true;
        return false;
    };
    while (alive()) co_await WaitFrame();
    Engine::Get().Destroy(&GetGameObject());
}

}  // namespace nova
