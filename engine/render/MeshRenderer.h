#pragma once
// Draws the MeshFilter's mesh on the same object once per material. Material i
// draws submesh i; materials beyond the last submesh draw the last one again,
// so a second material on a one-part mesh is an overlay pass over the first.
#include "engine/core/Reflector.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace nova {

class MeshRenderer : public Renderer {
public:
    std::vector<MaterialDesc> materialDescs;  // scene files: "materials"

    void Awake() override;
    void Reflect(Reflector& r) override;
    void Submit(RenderSystem& system, RenderWorld& world, float gameTime) override;
};

}  // namespace nova
