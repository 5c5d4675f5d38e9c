/*
 * Simulates one particle system on the CPU and turns it into a world-space instance list with a
 * bounding sphere. Play arms the schedule; Simulate ages and moves the living, lets EmitDue decide
 * how many are born, then has BuildInstances rebuild the list. When nothing is drawn,
 * AdvanceUndrawn runs the same schedule on ages alone. Stored positions and velocities belong to
 * the space set by simulationSpace, so switching it while particles live reinterprets them.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

// The generator in Random01 maps zero to zero for ever, so a zero seed becomes 1. Equal seeds and
// equal calls repeat the same effect.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings_(std::move(settings)), rng_(settings_.seed ? settings_.seed : 1u) {}

// A 32-bit xorshift step. Only the top 24 bits are used because a float holds them exactly: the
// largest result is 16777215/16777216, so 1 is never returned.
float ParticleEmitter::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

glm::vec3 ParticleEmitter::RandomUnit() {
    // Equal bands of z cover equal areas of a sphere, so a uniform z and a uniform angle give
    // directions without bunching at the poles.
    float z = Random01() * 2 - 1, a = Random01() * kTwoPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleEmitter::Play() {
    // Calling this while emitting changes nothing. After Stop, or once a non-looping system has
    // finished emitting, the schedule restarts from zero and particles still alive are kept.
    if (playing_ && emitting_) return;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    burstDone_.assign(settings_.bursts.size(), 0);
    playing_ = true;
    emitting_ = true;
    ReserveForSchedule();
}

// Room for as many particles as the rate and bursts keep alive at once, so a
// playing system does not grow its arrays step by step (more still fits: the
// arrays grow as usual past the estimate, up to maxParticles).
void ParticleEmitter::ReserveForSchedule() {
    const ParticleSettings& s = settings_;
    const float life = std::max({1e-3f, s.startLifetime.min, s.startLifetime.max});
    // With rate 10, lifetime 5 and a budget of 1 this gives 50 + 1 = 51 places. Doubles keep large
    // rates and bursts from overflowing before the cap is applied.
    double n = std::ceil(double(std::max(0.0f, s.rateOverTime)) * QualitySettings::Current().particleBudget * life) + 1.0;
    for (const ParticleBurst& b : s.bursts) n += double(std::max(0, b.count)) * std::max(1, b.cycles);
    n = std::min(n, double(std::max(0, s.maxParticles)));
    particles_.reserve(static_cast<std::size_t>(n));
}

// Living particles stay unless cleared, and Simulate goes on ageing them whether or not the system
// plays.
void ParticleEmitter::Stop(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleEmitter::Clear() {
    particles_.clear();
    instances_.clear();
}

void ParticleEmitter::Emit(int count, const glm::mat4& emitterToWorld) {
    for (int i = 0; i < count; ++i) Spawn(emitterToWorld);
    // Rebuilt at once so that the newborn can be drawn before the next Simulate.
    BuildInstances(emitterToWorld);
}

void ParticleEmitter::Spawn(const glm::mat4& emitterToWorld) {
    // A full system drops the newborn rather than replacing an old particle. A negative
    // maxParticles counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, settings_.maxParticles)) return;
    const ParticleSettings& s = settings_;
    glm::vec3 pos(0.0f), dir(0, 0, 1);
    switch (s.shape) {
        case EmitterShape::Point: dir = RandomUnit(); break;
        case EmitterShape::Sphere: {
            dir = RandomUnit();
            float t = std::clamp(s.radiusThickness, 0.0f, 1.0f);
            // Volume grows with the cube of the radius, hence the cube root: at radius 2 and
            // thickness 1, a draw of 0.125 gives r = 1, the inner eighth of the volume. Thickness
            // 0 puts everything on the surface.
            float r = s.radius * (1.0f - t + t * std::cbrt(Random01()));
            pos = dir * r;
            break;
        }
        case EmitterShape::Cone: {
            float t = std::clamp(s.radiusThickness, 0.0f, 1.0f);
            float rn = 1.0f - t + t * std::sqrt(Random01());
            float phi = Random01() * kTwoPi;
            // The tilt shares rn with the start position, so particles on the axis fly straight
            // and those on the rim lean by the full angle. With coneAngle 25 and rn 0.5 the tilt
            // is 12.5 degrees.
            float tilt = glm::radians(std::clamp(s.coneAngle, 0.0f, 90.0f)) * rn;
            pos = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (rn * s.radius);
            dir = {std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt)};
            break;
        }
        case EmitterShape::Mesh: {
            glm::vec3 p, n;
            if (s.mesh && s.mesh->SampleSurface(Random01(), Random01(), Random01(), p, n)) {
                pos = glm::vec3(s.meshTransform * glm::vec4(p, 1.0f));
                glm::vec3 tn = glm::mat3(s.meshTransform) * n;
                // Normalised so that the scale in meshTransform does not change the start speed; a
                // normal collapsed to nothing points up instead.
                dir = glm::length(tn) > 1e-6f ? glm::normalize(tn) : glm::vec3(0, 1, 0);
            } else {
                dir = RandomUnit();
            }
            break;
        }
    }
    auto pick = [this](const RandomRange& r) { return r.min + (r.max - r.min) * Random01(); };
    Particle p;
    p.velocity = dir * pick(s.startSpeed);
    p.position = pos;
    // World particles are placed once, at birth, and stay behind when the emitter moves. Local
    // ones follow it, as BuildInstances applies the matrix anew each time.
    if (s.simulationSpace == SimulationSpace::World) {
        p.position = glm::vec3(emitterToWorld * glm::vec4(pos, 1.0f));
        p.velocity = glm::mat3(emitterToWorld) * p.velocity;
    }
    p.age = 0.0f;
    // The floor keeps the division by lifetime in BuildInstances valid.
    p.lifetime = std::max(1e-3f, pick(s.startLifetime));
    p.size = std::max(0.0f, pick(s.startSize));
    p.color = s.startColor == s.startColorAlt ? s.startColor : glm::mix(s.startColor, s.startColorAlt, Random01());
    particles_.push_back(p);
}

// Works out how many particles are due this step (rate and bursts, cycles and
// the end of a non-looping system) and calls `spawn` for each.
template <typename SpawnOne>
void ParticleEmitter::EmitDue(float dt, SpawnOne spawn) {
    const ParticleSettings& s = settings_;
    if (playing_ && emitting_) {
        float before = time_;
        time_ += dt;
        float duration = std::max(1e-3f, s.duration);
        float cycleStart = s.startDelay;
        if (time_ >= cycleStart) {
            float from = std::max(before, cycleStart) - cycleStart, to = time_ - cycleStart;
            // Only the part of the step after the delay, and before the end of a non-looping
            // system, emits. With delay 1 and time going from 0.75 to 1.25, active is 0.25; at
            // rate 10 and budget 1 that is 2.5, so two spawn and 0.5 is carried over.
            float active = std::max(0.0f, std::min(to, s.looping ? to : duration) - from);
            emitCarry_ += active * std::max(0.0f, s.rateOverTime) * QualitySettings::Current().particleBudget;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= float(n);
            for (int i = 0; i < n; ++i) spawn();
            // Bursts of this cycle.
            float inCycle = s.looping ? std::fmod(to, duration) : to;
            // Settings may gain or lose bursts after Play; a changed count resets the counters of
            // all bursts.
            if (burstDone_.size() != s.bursts.size()) burstDone_.assign(s.bursts.size(), 0);
            for (std::size_t b = 0; b < s.bursts.size(); ++b) {
                const ParticleBurst& burst = s.bursts[b];
                int cycles = std::max(1, burst.cycles);
                // Catches up on repeats passed within one long step: with time 1 and interval 0.5,
                // a step from 0.9 to 1.6 fires twice. An interval of zero fires every cycle at
                // once.
                while (burstDone_[b] < cycles && inCycle >= burst.time + burstDone_[b] * std::max(0.0f, burst.interval)) {
                    for (int i = 0; i < burst.count; ++i) spawn();
                    ++burstDone_[b];
                }
            }
            // The start delay is not waited for again: with delay 1 and duration 5, time 6.5 wraps
            // to 1.5. The clamp below stops rounding from falling back into the delay.
            if (s.looping && to >= duration) {
                // Next cycle: bursts fire again.
                time_ -= duration * std::floor(to / duration);
                time_ = std::max(time_, cycleStart);
                std::fill(burstDone_.begin(), burstDone_.end(), 0);
            } else if (!s.looping && to >= duration) {
                // Only emission ends here; playing_ stays set until the callers find no particle
                // left.
                emitting_ = false;
            }
        }
    }
}

// Without drawing only the particles' ages matter (whether the system is still
// alive and how many it holds): no shapes, speeds or colours are worked out.
void ParticleEmitter::AdvanceUndrawn(float dt) {
    // Only the ages and the count matter here (nothing is placed or drawn), so
    // a dying particle takes the last one in its place, which is aged next.
    Particle* p = particles_.data();
    Particle* end = p + particles_.size();
    while (p != end) {
        p->age += dt;
        if (p->age < p->lifetime) {
            ++p;
        } else {
            *p = *--end;
        }
    }
    // Shrinking comes before EmitDue so that places freed in this step are open to the newborn.
    particles_.resize(static_cast<std::size_t>(end - particles_.data()));
    auto pick = [this](const RandomRange& r) { return r.min + (r.max - r.min) * Random01(); };
    EmitDue(dt, [&] {
        if (static_cast<int>(particles_.size()) >= std::max(0, settings_.maxParticles)) return;
        // Size stays zero, so such a particle remains invisible if drawing resumes during its
        // life.
        Particle p{};
        p.lifetime = std::max(1e-3f, pick(settings_.startLifetime));
        particles_.push_back(p);
    });
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    instances_.clear();
}

void ParticleEmitter::Simulate(float dtIn, const glm::mat4& emitterToWorld, bool forDrawing) {
    // Negative steps or speeds count as zero; a simulation cannot run backwards.
    float dt = std::max(0.0f, dtIn) * std::max(0.0f, settings_.simulationSpeed);
    const ParticleSettings& s = settings_;
    if (!forDrawing) {
        AdvanceUndrawn(dt);
        return;
    }
    // Age and move the living.
    glm::mat3 toWorld(emitterToWorld);
    glm::mat3 toLocal = glm::inverse(toWorld);
    bool local = s.simulationSpace == SimulationSpace::Local;
    glm::vec3 gravity(0.0f, -kGravity * s.gravityModifier, 0.0f);
    // Gravity is turned into emitter space so that it still pulls down in the world when the
    // emitter is tilted.
    if (local) gravity = toLocal * gravity;
    glm::vec3 force(0.0f);
    if (s.forceOverLifetimeEnabled) {
        bool sameSpace = (s.forceSpace == SimulationSpace::Local) == local;
        force = sameSpace ? s.force : (local ? toLocal * s.force : toWorld * s.force);
    }
    // Survivors slide down over the dead in order; alive never passes the particle being read, so
    // none is overwritten unread.
    std::size_t alive = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += (gravity + force) * dt;
        p.position += p.velocity * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    // Emission follows the movement, so newborns appear at their start position with age zero.
    EmitDue(dt, [&] { Spawn(emitterToWorld); });
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    BuildInstances(emitterToWorld);
}

void ParticleEmitter::BuildInstances(const glm::mat4& emitterToWorld) {
    instances_.clear();
    instances_.reserve(particles_.capacity());
    const ParticleSettings& s = settings_;
    bool local = s.simulationSpace == SimulationSpace::Local;
    // A particle has a single size, so an unevenly scaled emitter uses its longest axis.
    float scale = local ? std::max({glm::length(glm::vec3(emitterToWorld[0])), glm::length(glm::vec3(emitterToWorld[1])),
                                    glm::length(glm::vec3(emitterToWorld[2]))})
                        : 1.0f;
    glm::vec3 lo(0.0f), hi(0.0f);
    float maxSize = 0.0f;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * (s.sizeOverLifetimeEnabled ? s.sizeOverLifetime.Evaluate(t) : 1.0f) * scale;
        glm::vec4 c = p.color * (s.colorOverLifetimeEnabled ? s.colorOverLifetime.Evaluate(t) : glm::vec4(1.0f));
        glm::vec3 wp = local ? glm::vec3(emitterToWorld * glm::vec4(p.position, 1.0f)) : p.position;
        // Starting from the first particle keeps the world origin out of the box.
        if (instances_.empty()) lo = hi = wp;
        lo = glm::min(lo, wp);
        hi = glm::max(hi, wp);
        maxSize = std::max(maxSize, size);
        instances_.push_back({wp, size, PackColor(c)});
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    // Half the diagonal reaches the farthest centre; maxSize adds room for the particle drawn
    // around it.
    boundsRadius_ = glm::length(hi - lo) * 0.5f + maxSize;
}

}  // namespace nova
