#pragma once
#include "engine/render/Gradient.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace nova {

class Mesh;

enum class SimulationSpace { Local, World };
enum class EmitterShape { Point, Sphere, Cone, Mesh };

// A value picked uniformly between min and max for each new particle.
struct RandomRange {
    float min = 1.0f, max = 1.0f;
    RandomRange() = default;
    RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant converts
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;   // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.0f;
};

struct ParticleSettings {
    // Main.
    float duration = 5.0f;
    bool looping = true;
    float startDelay = 0.0f;
    bool playOnAwake = true;
    RandomRange startLifetime{5.0f};
    RandomRange startSpeed{5.0f};
    RandomRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorAlt{1.0f};   // when different, each particle gets a random mix
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    std::uint32_t seed = 1;
    // Emission.
    float rateOverTime = 10.0f;      // per second
    std::vector<ParticleBurst> bursts;
    // Shape (in the emitter's space; cones open along +z).
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;    // 0 = from the surface only, 1 = the whole volume
    float coneAngle = 25.0f;         // degrees from the axis at the rim
    const Mesh* mesh = nullptr;      // EmitterShape::Mesh: emit from its surface along its normals
    glm::mat4 meshTransform{1.0f};   // mesh space to emitter space
    // Over lifetime.
    bool sizeOverLifetimeEnabled = false;
    FloatCurve sizeOverLifetime{1.0f};
    bool colorOverLifetimeEnabled = false;
    ColorGradient colorOverLifetime{glm::vec4(1.0f)};
    bool forceOverLifetimeEnabled = false;
    glm::vec3 force{0.0f};           // acceleration, units per second squared
    SimulationSpace forceSpace = SimulationSpace::Local;
};

}  // namespace nova
