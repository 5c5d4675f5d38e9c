/*
 * Draws one quad from a texture that is either set directly or found by name on first use. The
 * name is looked up as a sprite, of which only the texture is taken.
 */
#include "engine/ui/widgets/RawImage.h"

#include "engine/core/Reflector.h"
#include "engine/ui/core/SpriteLibrary.h"

namespace nova {

void RawImage::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("texture", textureName_);
    r("uvRect", uvRect_);
    r("material", material);
    resolved_ = false;
}

const std::shared_ptr<UiTexture>& RawImage::Texture() const {
    if (!resolved_) {
        // Marked before the search, so a failed lookup is not repeated until reflection runs
        // again.
        resolved_ = true;
        if (!texture_ && !textureName_.empty())
            if (auto s = SpriteLibrary::Global().Get(textureName_)) texture_ = s->texture;
    }
    return texture_;
}

void RawImage::SetTexture(std::shared_ptr<UiTexture> t) {
    texture_ = std::move(t);
    resolved_ = true;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Vec4 r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::Populate(UiMesh& mesh, const UiRect& rect, float) {
    const auto& tex = Texture() ? Texture() : UiTexture::White();
    // uvRect counts v from the bottom like the rectangle; textures store rows from the top.
    const Vec2 uvMin{uvRect_.x, 1 - uvRect_.y};
    // Flips v: a uvRect of 0, 0, 0.5, 0.5 gives v from 1 to 0.5, the lower half of the image.
    const Vec2 uvMax{uvRect_.x + uvRect_.z, 1 - (uvRect_.y + uvRect_.w)};
    mesh.AddRect(tex, rect.Min(), rect.Max(), uvMin, uvMax, color_);
}

}  // namespace nova
