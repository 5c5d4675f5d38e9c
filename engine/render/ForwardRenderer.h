#pragma once
// The forward renderer. Each frame: upload the frame's particle and ribbon
// vertices once, then for every enabled camera in depth order: per-camera
// constants (one uniform block), clear, cull by layer mask and view frustum,
// sort (opaque runs of one mesh and material nearest first; transparent by
// queue, sorting order and distance far to near), draw each run of the same
// mesh and material as one instanced call: opaque objects, the sky where they
// left the far plane, transparent ones; then the camera's post effects. Cameras
// that draw to the screen draw at the quality level's render scale.
#include "engine/render/DrawItem.h"
#include "engine/render/PostProcessor.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderWorld.h"

#include <glm/glm.hpp>

#include <vector>

namespace nova {

class ForwardRenderer {
public:
    ForwardRenderer() = default;
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    // Needs the GL context current. `halfFloatTargets`: the device renders to RGBA16F.
    bool Initialize(bool halfFloatTargets);
    void Shutdown();
    bool IsInitialized() const { return initialized_; }

    // Draws all enabled cameras of `world` (lowest depth first) into the
    // screen of the given pixel size or into the cameras' own targets.
    void Render(RenderWorld& world, int screenWidth, int screenHeight);

    const RenderStats& LastStats() const { return last_; }
    // CPU time of the last Render call in milliseconds (our code and the driver's submission).
    double LastCpuMilliseconds() const { return lastCpuMs_; }
    // Of that, culling, sorting and building instance data (our own work, no GL calls but one upload per camera).
    double LastPrepareMilliseconds() const { return prepareMs_; }
    PostProcessor& Post() { return post_; }

private:
    struct Visible {
        int queue;
        int order;
        float depth;
        std::uint32_t program;
        std::uint32_t material;
        std::uint32_t mesh;
        std::uint32_t index;
        float runDepth;  // opaque: depth of the nearest object of its instanced run
    };
    struct FrameBlock;

    void UploadStreams(RenderWorld& world);
    void ClearScreenUnlessCovered(RenderWorld& world, int screenWidth, int screenHeight);
    void DrawCamera(RenderWorld& world, const RenderCamera& camera, int screenW, int screenH);
    void FillFrameBlock(const RenderWorld& world, const RenderCamera& camera, const glm::mat4& view,
                        const glm::mat4& proj, int width, int height);
    void Collect(RenderWorld& world, const RenderCamera& camera, const glm::mat4& viewProj);
    void UploadInstances(const RenderWorld& world, const RenderCamera& camera);
    void OrderOpaqueRunsFrontToBack();
    std::size_t OpaqueCount() const;
    void DrawVisible(RenderWorld& world, std::size_t begin, std::size_t end);
    bool BindMaterial(Material& material);

    bool initialized_ = false;
    GLuint frameUbo_ = 0, instanceVbo_ = 0, particleVbo_ = 0, particleVao_ = 0, ribbonVbo_ = 0, ribbonVao_ = 0;
    std::size_t instanceCapacity_ = 0, particleCapacity_ = 0, ribbonCapacity_ = 0;
    std::vector<Visible> visible_;
    std::vector<glm::mat4> instances_;
    std::vector<std::uint32_t> cameraOrder_;
    Material* lastMaterial_ = nullptr;
    ShaderProgram* lastProgram_ = nullptr;
    PostProcessor post_;
    RenderStats last_;
    double lastCpuMs_ = 0.0;
    double prepareMs_ = 0.0;
    glm::vec3 cameraPos_{0.0f}, cameraForward_{0, 0, 1};
    glm::mat3 cameraRotation_{1.0f};
};

}  // namespace nova
