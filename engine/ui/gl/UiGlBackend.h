#pragma once
// Draws canvas lists with OpenGL ES 3.0 (textured, vertex-coloured quads,
// alpha blended). Textures are uploaded on first use and again when their
// version changes. Needs a current GL context for Initialize and Draw.
#include "engine/ui/core/UiVertex.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace nova {

class UiGlBackend : public UiRenderBackend {
public:
    UiGlBackend() = default;
    ~UiGlBackend() override;
    UiGlBackend(const UiGlBackend&) = delete;
    UiGlBackend& operator=(const UiGlBackend&) = delete;

    // Compiles the shader and makes the buffers; false (logged) on failure.
    bool Initialize();
    void Draw(const UiDrawList& list) override;
    int DrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t version = 0;
        std::weak_ptr<UiTexture> source;
    };
    unsigned Bind(const std::shared_ptr<UiTexture>& t);
    void DropStaleTextures();

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int uViewProj_ = -1, uTex_ = -1;
    size_t indexQuads_ = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    int drawCalls_ = 0;
    int framesSinceSweep_ = 0;
};

}  // namespace nova
