/*
 * Turns a sprite, or plain white when there is none, into a mesh coloured by color_. Populate
 * picks the active sprite, fits the rectangle to its aspect if asked, then adds a whole quad, a
 * cut quad or a fan of triangles. The sprite can be given as an object or as a name; a name is
 * looked up on first use. Setters only mark the geometry dirty, so no mesh is built until Populate
 * is called.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/ui/core/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nova {

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("sprite", spriteName_);
    r("imageType", type_);
    r("fillMethod", fillMethod_);
    r("fillAmount", fillAmount_);
    r("fillOrigin", fillOrigin_);
    r("fillClockwise", clockwise_);
    r("preserveAspect", preserveAspect_);
    // The name may have changed, so the next GetSprite may look it up again.
    spriteResolved_ = false;
    // A value from reflection bypasses SetFillAmount and needs the same limit.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
}

const std::shared_ptr<Sprite>& Image::GetSprite() const {
    if (!spriteResolved_) {
        // Set before the lookup, so a name that yields no sprite is not searched for again at
        // every draw.
        spriteResolved_ = true;
        if (!sprite_ && !spriteName_.empty()) sprite_ = SpriteLibrary::Global().Get(spriteName_);
    }
    return sprite_;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // Also set for null: otherwise GetSprite would treat the image as not yet looked up.
    spriteResolved_ = true;
    spriteName_ = sprite_ ? sprite_->name : "";
    SetVerticesDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    override_ = std::move(s);
    SetVerticesDirty();
}

const std::shared_ptr<Sprite>& Image::ActiveSprite() const { return override_ ? override_ : GetSprite(); }

void Image::SetType(ImageType t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    // NaN and both infinities become 0, since clamping alone would not reliably remove a NaN.
    v = Mathf::Clamp01(std::isfinite(v) ? v : 0.0f);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool c) {
    clockwise_ = c;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool p) {
    preserveAspect_ = p;
    SetVerticesDirty();
}

void Image::Populate(UiMesh& mesh, const UiRect& rectIn, float) {
    const Sprite* s = ActiveSprite().get();
    const std::shared_ptr<UiTexture>& tex = (s && s->texture) ? s->texture : UiTexture::White();
    const Vec2 uvMin = s ? s->uvMin : Vec2(0, 1);
    // v runs from 1 at the bottom to 0 at the top, as texture rows are stored from the top.
    const Vec2 uvMax = s ? s->uvMax : Vec2(1, 0);
    UiRect rect = rectIn;
    if (preserveAspect_ && s && s->size.x > 0 && s->size.y > 0 && rect.width > 0 && rect.height > 0) {
        const float aspect = s->size.x / s->size.y;
        // A rectangle too wide for the sprite loses width, else height, and the rest is centred.
        // For a 200x100 sprite, a 300x100 rectangle becomes 200 wide and moves right by 50; a
        // 100x100 one becomes 50 high and moves up by 25.
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    // Applies to filled images only; a simple image ignores the fill amount and is drawn whole
    // below.
    if (type_ == ImageType::Filled && fillAmount_ <= 0) return;
    if (type_ == ImageType::Simple || fillAmount_ >= 1) {
        mesh.AddRect(tex, rect.Min(), rect.Max(), uvMin, uvMax, color_);
        return;
    }
    if (fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(mesh, rect, s, tex);
        return;
    }
    // Linear fills: cut the quad and its texture coordinates.
    Vec2 min = rect.Min(), max = rect.Max();
    Vec2 uv0 = uvMin, uv1 = uvMax;
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin_ == 0) {
        // Position and texture coordinate are cut by the same fraction, so the sprite is revealed,
        // not squeezed. At 0.25, x from 0 to 200 ends at 50 and u from 0 to 1 ends at 0.25; from
        // the other end they start at 150 and 0.75.
        max[axis] = min[axis] + (max[axis] - min[axis]) * fillAmount_;
        uv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * fillAmount_;
    } else {
        min[axis] = max[axis] - (max[axis] - min[axis]) * fillAmount_;
        uv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * fillAmount_;
    }
    mesh.AddRect(tex, min, max, uv0, uv1, color_);
}

void Image::PopulateRadial(UiMesh& mesh, const UiRect& rect, const Sprite* s, const std::shared_ptr<UiTexture>& tex) {
    const Vec2 uvMin = s ? s->uvMin : Vec2(0, 1);
    const Vec2 uvMax = s ? s->uvMax : Vec2(1, 0);
    const Vec2 c = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float startDeg[4] = {-90, 0, 90, 180};
    // The double modulo brings any origin into 0..3, negative ones too: -1 becomes 3, the left.
    const float start = startDeg[((fillOrigin_ % 4) + 4) % 4] * Mathf::Deg2Rad;
    const float sweep = fillAmount_ * 2 * Mathf::Pi * (clockwise_ ? -1.0f : 1.0f);

    // Angles of the sweep's ends and of every rectangle corner inside it: the
    // boundary is straight between consecutive ones, so each pair is a triangle.
    std::vector<float> angles{0.0f};
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    for (float corner : corners) {
        // Example: clockwise from the bottom, the lower left corner of a square is at -135 degrees
        // and the start at -90, so rel is -45, flipped to 45. A quarter fill sweeps 90 degrees and
        // passes that corner, giving angles 0, 45, 90 and two triangles.
        float rel = corner - start;  // relative angle in the sweep's direction, in [0, 2pi)
        if (clockwise_) rel = -rel;
        rel = std::fmod(rel, 2 * Mathf::Pi);
        if (rel < 0) rel += 2 * Mathf::Pi;
        if (rel > 0 && rel < std::fabs(sweep)) angles.push_back(rel);
    }
    angles.push_back(std::fabs(sweep));
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float rel) {
        const float a = start + (clockwise_ ? -rel : rel);
        const Vec2 d{std::cos(a), std::sin(a)};
        // The ray from the centre leaves through whichever side it reaches first, hence the
        // smaller distance. A ray parallel to a side gets a huge distance, which avoids dividing
        // by nearly zero.
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    auto vertex = [&](Vec2 p) {
        const Vec2 f{(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height};
        return UiVertex{{p.x, p.y, 0}, uvMin + (uvMax - uvMin) * f, color_};
    };
    const UiVertex centre = vertex(c);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Angles that nearly coincide, as when the sweep ends at a corner, would give a triangle
        // with no area.
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        const UiVertex a = vertex(edgePoint(angles[i]));
        const UiVertex b = vertex(edgePoint(angles[i + 1]));
        mesh.AddQuad(tex, centre, a, b, b);  // a triangle as a quad with a repeated corner
    }
}

}  // namespace nova
