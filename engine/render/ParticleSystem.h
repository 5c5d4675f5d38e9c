#pragma once
// A particle system on a scene object: emits from the object's position (cone
// along its forward axis, sphere, or the surface of a given mesh renderer),
// simulates in game time at the render stage and draws with its material.
// Play, Stop and IsAlive act on child systems too unless told otherwise.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflector.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/ParticleEmitter.h"

#include <memory>

namespace nova {

class Material;
class MeshRenderer;

template <>
struct EnumNames<EmitterShape> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Point", "Sphere", "Cone", "Mesh"};
        return names;
    }
};
template <>
struct EnumNames<SimulationSpace> {
    static std::span<const char* const> Get() {
        static const char* const names[] = {"Local", "World"};
        return names;
    }
};

class ParticleSystem : public Component {
public:
    ParticleSystem();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

    ParticleSettings& Main() { return emitter_.Settings(); }
    const ParticleSettings& Main() const { return emitter_.Settings(); }
    ParticleEmitter& Emitter() { return emitter_; }
    float Duration() const { return Main().duration; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool IsPlaying() const { return emitter_.IsPlaying(); }
    bool IsEmitting() const { return emitter_.IsEmitting(); }
    // Emitting or holding live particles, here or (withChildren) in any child system.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return emitter_.ParticleCount(); }

    // Emit from the surface of this renderer's mesh, wherever it is.
    void SetShapeMeshRenderer(MeshRenderer* renderer);

    std::shared_ptr<Material> material;  // null: the default additive particle material
    MaterialDesc materialDesc;           // scene files: "material"
    bool hasMaterialDesc = false;
    // Scene-file shortcuts, applied at creation: size to 0 and alpha to 0 over each lifetime.
    bool shrinkOverLifetime = false;
    bool fadeOverLifetime = false;

    // Render stage: advances by dt and hands the particles to the world.
    void Simulate(float dt, bool forDrawing = true);
    void SubmitTo(class RenderWorld& world);

private:
    friend class RenderSystem;
    int renderSlot_ = -1;  // place in the render system's list while enabled

    template <typename F>
    void ForEach(bool withChildren, F f);
    ParticleEmitter emitter_;
    Ref<MeshRenderer> shapeRenderer_;
    bool startedOnce_ = false;
};

}  // namespace nova
