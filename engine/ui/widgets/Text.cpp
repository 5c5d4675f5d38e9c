/*
 * Turns a string and its style settings into textured glyph rectangles. The setters mark the
 * vertices dirty, and Populate lays the text out and adds the quads to the mesh. Settings gathers
 * the fields for the layout, both for drawing and for the preferred size. The size used and the
 * line count come from the last Populate, so they do not follow a setter at once and are 0 before
 * the first one.
 */
#include "engine/ui/widgets/Text.h"

#include "engine/core/Reflector.h"
#include "engine/ui/core/UiEnumNames.h"
#include "engine/ui/core/UiTexture.h"
#include "engine/ui/text/FontLibrary.h"

namespace nova {

// Names stand in the order of the enumerators, Normal then Bold; a new style needs its name at the
// same position.
template <>
struct EnumNames<FontStyle> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Normal", "Bold"};
        return n;
    }
};

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r("text", text_);
    r("font", font_);
    r("fontSize", fontSize_);
    r("fontStyle", style_);
    r("lineSpacing", lineSpacing_);
    r("supportRichText", richText_);
    r("alignment", alignment_);
    r("horizontalOverflow", hOverflow_);
    r("verticalOverflow", vOverflow_);
    r("resizeTextForBestFit", bestFit_);
    r("resizeTextMinSize", minSize_);
    r("resizeTextMaxSize", maxSize_);
}

// Setting an equal value returns early, so code may call a setter every frame without forcing a
// new layout.
#define NOVA_TEXT_SETTER(Name, field, Type)  \
    void Text::Name(Type v) {                \
        if (field == v) return;              \
        field = v;                           \
        SetVerticesDirty();                  \
    }
NOVA_TEXT_SETTER(SetText, text_, const std::string&)
NOVA_TEXT_SETTER(SetFont, font_, const std::string&)
NOVA_TEXT_SETTER(SetFontSize, fontSize_, int)
NOVA_TEXT_SETTER(SetFontStyle, style_, FontStyle)
NOVA_TEXT_SETTER(SetLineSpacing, lineSpacing_, float)
NOVA_TEXT_SETTER(SetSupportRichText, richText_, bool)
NOVA_TEXT_SETTER(SetAlignment, alignment_, TextAnchor)
NOVA_TEXT_SETTER(SetHorizontalOverflow, hOverflow_, HorizontalWrapMode)
NOVA_TEXT_SETTER(SetVerticalOverflow, vOverflow_, VerticalWrapMode)
NOVA_TEXT_SETTER(SetResizeTextForBestFit, bestFit_, bool)
NOVA_TEXT_SETTER(SetResizeTextMinSize, minSize_, int)
NOVA_TEXT_SETTER(SetResizeTextMaxSize, maxSize_, int)
#undef NOVA_TEXT_SETTER

TextSettings Text::Settings(const UiRect& rect, float pixelScale) const {
    TextSettings s;
    s.font = FontLibrary::Shared().FindOrDefault(font_);
    s.fontSize = fontSize_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.alignment = alignment_;
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    s.lineSpacing = lineSpacing_;
    s.color = color_;
    // Bold is made by wrapping the text in bold tags, so tag parsing has to be on for it even when
    // rich text is switched off.
    s.richText = richText_ || style_ == FontStyle::Bold;
    s.width = rect.width;
    s.height = rect.height;
    s.scale = pixelScale;
    return s;
}

// Lays out at the given pixel scale into layout_, a member that is used again on the next call.
void Text::Populate(UiMesh& mesh, const UiRect& rect, float pixelScale) {
    const TextSettings s = Settings(rect, pixelScale);
    if (style_ == FontStyle::Bold)
        TextLayout::Build(FontLibrary::Shared(), "<b>" + text_ + "</b>", s, layout_);
    else
        TextLayout::Build(FontLibrary::Shared(), text_, s, layout_);
    lastSizeUsed_ = layout_.fontSizeUsed;
    lastLines_ = layout_.lineCount;
    // Quads are relative to the rectangle's minimum corner: with that corner at (-50, -20), a quad
    // starting at (3, 4) is drawn from (-47, -16). The texture is chosen per quad because the
    // glyphs of one text can lie on different atlas pages.
    for (const GlyphQuad& q : layout_.quads) {
        const Vec2 min = q.min + rect.Min();
        const Vec2 max = q.max + rect.Min();
        mesh.AddRect(UiAtlasTexture::ForSharedPage(q.page), min, max, q.uvMin, q.uvMax, q.color);
    }
}

// Measures in a box of a million units at scale 1, with best fit off so that fontSize_ itself is
// measured. The result is local, which leaves the drawn layout, FontSizeUsed and LineCount
// untouched.
float Text::PreferredWidth() const {
    TextSettings s = Settings({0, 0, 1e6f, 1e6f}, 1.0f);
    s.bestFit = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayoutResult r;
    TextLayout::Build(FontLibrary::Shared(), text_, s, r);
    return r.preferredWidth;
}

// Same measuring set-up as PreferredWidth; each call runs a full layout, so keep the result if it
// is needed often.
float Text::PreferredHeight() const {
    TextSettings s = Settings({0, 0, 1e6f, 1e6f}, 1.0f);
    s.bestFit = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayoutResult r;
    TextLayout::Build(FontLibrary::Shared(), text_, s, r);
    return r.preferredHeight;
}

}  // namespace nova
