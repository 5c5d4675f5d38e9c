#pragma once
// The renderer's sample scene, built straight on the render world (no scene
// objects): a lit ship over a textured road under the space sky, an engine
// plume, a wingtip trail, a glowing line arch and rows of lit pylons, with
// bloom on the camera. Benchmarks scale it up; tests and screenshots use it.
#include "engine/render/LineGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Skybox.h"
#include "engine/render/TrailGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace nova {

struct RenderSampleOptions {
    int pylonPairs = 24;        // two draw items each (post and glowing cap)
    int extraParticleSystems = 0;  // flames on the first pylons
    bool bloom = true;
    float shipSpeed = 18.0f;
    int skyFaceSize = 256;
};

class RenderSample {
public:
    explicit RenderSample(RenderSampleOptions options = {});

    // Advances the animation by dt seconds.
    void Update(float dt);
    // Puts this frame's camera, lights and items into `world` (cleared first).
    void Fill(RenderWorld& world);

    PostSettings& Post() { return post_; }
    RenderCamera& Camera() { return camera_; }
    int ObjectCount() const;
    int ParticleSystemCount() const { return static_cast<int>(emitters_.size()); }
    float Time() const { return time_; }

private:
    struct Emitter {
        ParticleEmitter emitter;
        glm::mat4 model;
        bool followsShip;
    };
    glm::mat4 ShipMatrix() const;

    RenderSampleOptions options_;
    std::shared_ptr<Mesh> shipMesh_, roadMesh_, pylonMesh_, capMesh_;
    std::shared_ptr<Material> shipMat_, roadMat_, pylonMat_, capMat_, plumeMat_, flameMat_, trailMat_, lineMat_;
    std::unique_ptr<Skybox> sky_;
    std::vector<Emitter> emitters_;
    TrailGeometry trailLeft_, trailRight_;
    LineGeometry arch_;
    PostSettings post_;
    RenderCamera camera_;
    float time_ = 0.0f;
    float shipZ_ = 0.0f;
};

}  // namespace nova
