#pragma once
// A sprite (or a plain colour when there is none) filling the rectangle, or
// part of it: horizontal, vertical or radial fill by fillAmount. An override
// sprite, while set, is drawn instead of the sprite.
#include "engine/core/Reflector.h"
#include "engine/ui/core/Sprite.h"
#include "engine/ui/widgets/Graphic.h"

#include <memory>
#include <string>

namespace nova {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Simple", "Filled"};
        return n;
    }
};
template <>
struct EnumNames<FillMethod> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Horizontal", "Vertical", "Radial360"};
        return n;
    }
};

class Image : public Graphic {
public:
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    void Reflect(Reflector& r) override;

    const std::shared_ptr<Sprite>& GetSprite() const;
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& OverrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    // What is drawn: the override sprite while set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const;

    ImageType Type() const { return type_; }
    void SetType(ImageType t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);  // clamped to 0..1
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool FillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool c);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p);

    void Populate(UiMesh& mesh, const UiRect& rect, float pixelScale) override;

private:
    void PopulateRadial(UiMesh& mesh, const UiRect& rect, const Sprite* s, const std::shared_ptr<UiTexture>& tex);

    std::string spriteName_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool spriteResolved_ = false;
    std::shared_ptr<Sprite> override_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace nova
