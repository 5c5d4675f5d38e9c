/*
 * Collects quads into a vertex array plus runs of neighbouring quads that share a texture, both
 * for one graphic's mesh and for a canvas's draw list. Vertices are only appended, four at a time,
 * so a run needs just its first quad and a count.
 */
#include "engine/ui/core/UiVertex.h"

namespace nova {

void UiDrawList::AddQuad(const std::shared_ptr<UiTexture>& texture, const UiVertex& a, const UiVertex& b,
                         const UiVertex& c, const UiVertex& d) {
    const int quad = QuadCount();
    // Only the last batch can grow, which keeps the drawing order: textures A, A, B, A give runs
    // (0,2), (2,1), (3,1).
    if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, quad, 0});
    ++batches.back().quadCount;
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
}

void UiMesh::AddQuad(const std::shared_ptr<UiTexture>& texture, const UiVertex& a, const UiVertex& b,
                     const UiVertex& c, const UiVertex& d) {
    const int quad = static_cast<int>(vertices.size() / 4);
    if (parts.empty() || parts.back().texture != texture) parts.push_back({texture, quad, 0});
    ++parts.back().quadCount;
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
}

void UiMesh::AddRect(const std::shared_ptr<UiTexture>& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                     const Color& color) {
    // Corners go lower-left, upper-left, upper-right, lower-right, the order the index pattern
    // relies on.
    AddQuad(texture, {{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color}, {{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color},
            {{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color}, {{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
}

}  // namespace nova
