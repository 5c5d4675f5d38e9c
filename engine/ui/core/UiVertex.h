#pragma once
// Geometry the canvases hand to the render back-end: quads of four vertices
// (lower-left, upper-left, upper-right, lower-right), grouped in runs that
// share a texture, in drawing order.
#include "engine/core/Math.h"
#include "engine/ui/core/UiTexture.h"

#include <memory>
#include <vector>

namespace nova {

struct UiVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct UiBatch {
    std::shared_ptr<UiTexture> texture;
    int firstQuad = 0;
    int quadCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;  // 4 per quad
    std::vector<UiBatch> batches;
    Mat4 viewProjection{1.0f};
    bool depthTest = false;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
    // Appends a quad, starting a new batch when the texture changes.
    void AddQuad(const std::shared_ptr<UiTexture>& texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                 const UiVertex& d);
};

// The geometry of one graphic in its own rectangle's space.
struct UiMesh {
    struct Part {
        std::shared_ptr<UiTexture> texture;
        int firstQuad = 0;
        int quadCount = 0;
    };
    std::vector<UiVertex> vertices;
    std::vector<Part> parts;

    void Clear() {
        vertices.clear();
        parts.clear();
    }
    void AddQuad(const std::shared_ptr<UiTexture>& texture, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                 const UiVertex& d);
    // An axis-aligned quad.
    void AddRect(const std::shared_ptr<UiTexture>& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                 const Color& color);
};

class UiRenderBackend {
public:
    virtual ~UiRenderBackend() = default;
    virtual void Draw(const UiDrawList& list) = 0;
};

}  // namespace nova
