#pragma once
// A procedural space sky: a starfield over soft nebula clouds, baked once into
// six faces of one texture on the GPU and drawn behind everything by cameras
// that clear to it.
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace nova {

struct SkyboxSettings {
    std::uint32_t seed = 7;
    int faceSize = 512;
    glm::vec3 zenithColor{0.01f, 0.012f, 0.035f};
    glm::vec3 horizonColor{0.05f, 0.04f, 0.09f};
    glm::vec3 nebulaColorA{0.45f, 0.12f, 0.55f};
    glm::vec3 nebulaColorB{0.05f, 0.35f, 0.55f};
    float nebulaIntensity = 0.6f;
    float starDensity = 0.035f;   // share of star cells that hold a star
    float starScale = 160.0f;     // cells across the sky; larger = smaller, more stars
    float exposure = 1.0f;
};

class Skybox {
public:
    explicit Skybox(SkyboxSettings settings = {});
    ~Skybox();
    Skybox(const Skybox&) = delete;
    Skybox& operator=(const Skybox&) = delete;

    const SkyboxSettings& Settings() const { return settings_; }
    // Bakes again at next draw.
    void SetSettings(const SkyboxSettings& s);
    // Bakes when needed and builds the drawing program; false when the sky
    // cannot be drawn (then the camera clears to black instead).
    bool Prepare();
    // Draws at the far plane where the depth buffer is still clear (after the
    // opaque objects, before the transparent ones); writes no depth.
    void Draw();
    GLuint Atlas() const { return atlas_; }

private:
    void Bake();
    SkyboxSettings settings_;
    GLuint atlas_ = 0;
    int faceSize_ = 0;
    bool dirty_ = true;
    bool drawFailed_ = false;
    std::unique_ptr<ShaderProgram> draw_;
};

}  // namespace nova
