#pragma once
// A label: UTF-8 text in a named font (glyphs missing from it come from the
// other fonts), size, best fit between a minimum and a maximum size,
// alignment, wrapping, line spacing, colour and rich-text tags.
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/widgets/Graphic.h"

#include <string>

namespace nova {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    void Reflect(Reflector& r) override;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& t);
    const std::string& FontName() const { return font_; }
    void SetFont(const std::string& name);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int s);
    FontStyle GetFontStyle() const { return style_; }
    void SetFontStyle(FontStyle s);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode HorizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int ResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int s);
    int ResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int s);

    // The size the last layout used (best fit picks it).
    int FontSizeUsed() const { return lastSizeUsed_; }
    int LineCount() const { return lastLines_; }
    // Width and height the text wants unwrapped at its font size.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Populate(UiMesh& mesh, const UiRect& rect, float pixelScale) override;

private:
    TextSettings Settings(const UiRect& rect, float pixelScale) const;

    std::string text_;
    std::string font_;  // "" = the default font
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    int lastSizeUsed_ = 0;
    int lastLines_ = 0;
    TextLayoutResult layout_;
};

}  // namespace nova
