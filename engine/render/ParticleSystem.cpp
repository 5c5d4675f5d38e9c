/*
 * Ties a ParticleEmitter to a scene object: enabling registers it with the RenderSystem, Simulate
 * passes the object's transform to the emitter, and SubmitTo hands the resulting instances to the
 * RenderWorld as one batch. Awake reads the shrink, fade and material fields once, so Reflect has
 * to fill them before it runs. Play, Stop and Clear can also act on systems in child objects,
 * while Emit concerns this one alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"

namespace nova {

namespace {
void ReflectRange(Reflector& r, const char* name, RandomRange& range) {
    // The pair starts from the current values, so if r leaves it alone the range stays as it was.
    Vec2 pair(range.min, range.max);
    r(name, pair);
    range.min = pair.x;
    range.max = pair.y;
}
}  // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Reflect(Reflector& r) {
    ParticleSettings& s = Main();
    r("duration", s.duration);
    r("looping", s.looping);
    r("startDelay", s.startDelay);
    r("playOnAwake", s.playOnAwake);
    ReflectRange(r, "startLifetime", s.startLifetime);
    ReflectRange(r, "startSpeed", s.startSpeed);
    ReflectRange(r, "startSize", s.startSize);
    Color c(s.startColor.r, s.startColor.g, s.startColor.b, s.startColor.a);
    r("startColor", c);
    s.startColor = c.ToVec4();
    // Equal colours make Spawn skip the random mix; a second colour set earlier is overwritten
    // here.
    s.startColorAlt = s.startColor;
    r("gravityModifier", s.gravityModifier);
    r("simulationSpace", s.simulationSpace);
    r("maxParticles", s.maxParticles);
    r("rateOverTime", s.rateOverTime);
    r("shape", s.shape);
    r("radius", s.radius);
    r("coneAngle", s.coneAngle);
    r("shrinkOverLifetime", shrinkOverLifetime);
    r("fadeOverLifetime", fadeOverLifetime);
    r("material", materialDesc);
    r("hasMaterial", hasMaterialDesc);
}

void ParticleSystem::Awake() {
    // Full size at birth, nothing at death. This replaces a curve set before Awake, as the fade
    // below does for colours.
    if (shrinkOverLifetime) {
        Main().sizeOverLifetimeEnabled = true;
        Main().sizeOverLifetime = FloatCurve::Linear(1.0f, 0.0f);
    }
    if (fadeOverLifetime) {
        Main().colorOverLifetimeEnabled = true;
        Main().colorOverLifetime = ColorGradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
    }
    // A material assigned before Awake wins. Otherwise systems with equal descriptions share one,
    // so changing it affects them all.
    if (!material && hasMaterialDesc) material = materialDesc.Shared();
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Add(this);
    // The automatic start happens once. Re-enabling a stopped system leaves it stopped, and an
    // explicit Play also uses up this start.
    if (Main().playOnAwake && !startedOnce_) {
        startedOnce_ = true;
        emitter_.Play();
    }
}

void ParticleSystem::OnDisable() {
    // The emitter is left untouched, so its particles and schedule continue from here after
    // re-enabling.
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    GetGameObject().VisitComponentsInChildren(
        [&f](Component& c) {
            if (auto* p = dynamic_cast<ParticleSystem*>(&c)) f(*p);
            return false;
        },
        true);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.startedOnce_ = true;
        p.emitter_.Play();
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) { p.emitter_.Stop(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.emitter_.Clear(); });
}

// Uses the transform as it is now, but a shape mesh and its matrix as the last drawn Simulate left
// them.
void ParticleSystem::Emit(int count) { emitter_.Emit(count, GetTransform().LocalToWorldMatrix()); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitter_.IsAlive()) return true;
    if (!withChildren) return false;
    return GetGameObject().VisitComponentsInChildren(
        [this](Component& c) {
            const auto* p = dynamic_cast<const ParticleSystem*>(&c);
            return p && p != this && p->emitter_.IsAlive();
        },
        true);
}

void ParticleSystem::SetShapeMeshRenderer(MeshRenderer* renderer) {
    // Only the renderer is remembered; each drawn Simulate fetches its mesh and matrix, so a
    // swapped mesh or a moving object is followed.
    shapeRenderer_ = renderer;
    Main().shape = EmitterShape::Mesh;
}

void ParticleSystem::Simulate(float dt, bool forDrawing) {
    if (!forDrawing) {
        emitter_.Simulate(dt, Mat4(1.0f), false);  // nothing to place: only ages and counts
        return;
    }
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    if (MeshRenderer* mr = shapeRenderer_.Get()) {
        MeshFilter* mf = mr->GetComponent<MeshFilter>();
        // The settings hold a bare pointer to a mesh the filter shares, so it is refreshed before
        // each drawn step.
        Main().mesh = mf ? mf->mesh.get() : nullptr;
        // Goes from mesh to world to emitter space: without rotation or scale, an emitter at x =
        // 10 and a renderer at x = 12 give an offset of 2.
        Main().meshTransform = glm::inverse(toWorld) * mr->GetTransform().LocalToWorldMatrix();
    } else if (Main().shape == EmitterShape::Mesh && !shapeRenderer_.GetObject()) {
        Main().mesh = nullptr;  // the renderer is gone: emit from the centre
    }
    emitter_.Simulate(dt, toWorld);
}

void ParticleSystem::SubmitTo(RenderWorld& world) {
    const auto& inst = emitter_.Instances();
    // Also the case after an undrawn step, which empties the instances.
    if (inst.empty()) return;
    Material* m = material ? material.get() : RenderSystem::DefaultParticleMaterial().get();
    world.AddParticles(inst.data(), static_cast<std::uint32_t>(inst.size()), *m, emitter_.BoundsCenter(),
                       emitter_.BoundsRadius(), GetGameObject().Layer());
}

}  // namespace nova
