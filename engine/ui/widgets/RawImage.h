#pragma once
// A texture drawn as is (with a texture-coordinate rectangle), tinted by the
// colour. The material name is kept for the renderer's effects.
#include "engine/ui/core/UiTexture.h"
#include "engine/ui/widgets/Graphic.h"

#include <memory>
#include <string>

namespace nova {

class RawImage : public Graphic {
public:
    std::string material;

    void Reflect(Reflector& r) override;
    const std::shared_ptr<UiTexture>& Texture() const;
    void SetTexture(std::shared_ptr<UiTexture> t);
    Vec4 UvRect() const { return uvRect_; }  // x, y, width, height
    void SetUvRect(Vec4 r);

    void Populate(UiMesh& mesh, const UiRect& rect, float pixelScale) override;

private:
    std::string textureName_;
    mutable std::shared_ptr<UiTexture> texture_;
    mutable bool resolved_ = false;
    Vec4 uvRect_{0, 0, 1, 1};
};

}  // namespace nova
