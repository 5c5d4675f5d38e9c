#pragma once
// Bloom, blur and screen-image hooks for one camera at a time. Intermediate
// targets come from a pool and are reused frame after frame.
#include "engine/render/PostSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenImageHook.h"
#include "engine/render/ShaderProgram.h"

#include <memory>
#include <vector>

namespace nova {

struct OutputRect {
    GLuint framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class PostProcessor : public PostContext {
public:
    void SetHalfFloatAvailable(bool on) { halfFloat_ = on; }
    bool HalfFloatAvailable() const { return halfFloat_; }

    // The target a camera with effects draws into (with depth).
    RenderTarget* BeginCamera(int width, int height, bool highPrecision);
    // Runs bloom, blur and hooks on the scene target and writes `output`.
    void EndCamera(const PostSettings& settings, ScreenImageHook* const* hooks, int hookCount,
                   const OutputRect& output);

    void Blit(const std::shared_ptr<Texture>& source, RenderTarget* destination, Material* material) override;
    // Drops targets unused for a while (after resizes).
    void Trim();
    void Release();

private:
    RenderTarget* Acquire(int w, int h, TextureFormat format, bool depth);
    void ReleaseAll();
    bool EnsurePrograms();
    RenderTarget* Bloom(const BloomSettings& s, RenderTarget& scene);
    RenderTarget* Blur(const BlurSettings& s, Texture& source, int width, int height);
    void Composite(Texture& scene, Texture* bloom, float intensity, RenderTarget* destination);
    void BindOutput(RenderTarget* destination);
    // The scene straight onto the output, scaled up by the blitter: no shader pass.
    void ScaleUp(RenderTarget& scene);

    struct Pooled {
        std::unique_ptr<RenderTarget> target;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Pooled> pool_;
    std::vector<RenderTarget*> levels_;
    RenderTarget* scene_ = nullptr;
    bool halfFloat_ = false;
    TextureFormat sceneFormat_ = TextureFormat::RGBA8;
    OutputRect output_;
    std::unique_ptr<ShaderProgram> prefilter_, down_, up_, copy_, composite_, blur_;
    bool programsFailed_ = false;
};

}  // namespace nova
