#pragma once
// Simulation of one particle system on the CPU. It knows nothing of scene
// objects: each step gets the emitter's local-to-world matrix. After Simulate,
// Instances() holds the live particles in world space, ready for drawing.
#include "engine/render/ParticleSettings.h"
#include "engine/render/RenderVertex.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace nova {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {});

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }

    // Starts (or resumes) from the beginning of the cycle, honouring the start delay.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear();
    // Playing: started and not stopped; a finished non-looping system stops by
    // itself once its last particle has died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return time_; }

    // Advances by dt seconds (scaled by simulationSpeed) and rebuilds
    // Instances(). Not for drawing, only the ages, counts and the emission
    // schedule advance (IsPlaying, IsAlive and ParticleCount stay true).
    void Simulate(float dt, const glm::mat4& emitterToWorld, bool forDrawing = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count, const glm::mat4& emitterToWorld);

    const std::vector<ParticleInstance>& Instances() const { return instances_; }
    glm::vec3 BoundsCenter() const { return boundsCenter_; }
    float BoundsRadius() const { return boundsRadius_; }

private:
    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;
    };
    void Spawn(const glm::mat4& emitterToWorld);
    template <typename SpawnOne>
    void EmitDue(float dt, SpawnOne spawn);
    void AdvanceUndrawn(float dt);
    void ReserveForSchedule();
    void BuildInstances(const glm::mat4& emitterToWorld);
    float Random01();
    glm::vec3 RandomUnit();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<ParticleInstance> instances_;
    std::vector<int> burstDone_;
    float time_ = 0.0f;        // time since Play, including the start delay
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    std::uint32_t rng_;
    glm::vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
};

}  // namespace nova
