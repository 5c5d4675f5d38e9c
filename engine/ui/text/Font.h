#pragma once
// One FreeType face. Layout metrics are linear (unhinted) so they scale with the
// size exactly and a size can be tried without rasterising anything; bitmaps
// are rendered per pixel size for the glyph atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace nova {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;  // pixels from the pen to the bitmap's left edge
    int bearingY = 0;  // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> pixels;  // width * height coverage values, top row first
};

class Font {
public:
    // Returns null (and logs) when the file is missing or not a font.
    static std::unique_ptr<Font> Load(FT_LibraryRec_* library, const std::string& name,
                                      const std::string& path, int faceIndex, int id);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    int Id() const { return id_; }
    const std::string& FamilyName() const { return family_; }

    uint32_t GlyphIndex(char32_t codepoint) const;  // 0 when the face lacks it
    float Advance(uint32_t glyph, float size) const;
    float Ascender(float size) const { return ascender_ * size; }
    float Descender(float size) const { return descender_ * size; }  // negative
    float LineHeight(float size) const { return lineHeight_ * size; }
    // Extra advance a synthesised bold adds at this size.
    static float BoldExtra(float size) { return size / 24.0f; }

    bool Rasterize(uint32_t glyph, int pixelSize, bool syntheticBold, GlyphBitmap& out) const;

    // A face drawn for <b> in place of this one (e.g. DejaVu Sans Bold).
    void SetBoldVariant(Font* bold) { bold_ = bold; }
    Font* BoldVariant() const { return bold_; }

private:
    Font() = default;

    FT_FaceRec_* face_ = nullptr;
    std::string name_;
    std::string family_;
    int id_ = 0;
    float unitsPerEm_ = 1;
    float ascender_ = 0.8f;    // per unit of size
    float descender_ = -0.2f;
    float lineHeight_ = 1.2f;
    mutable std::vector<float> advances_;  // per glyph, in em; negative = not read yet
    mutable int currentPixelSize_ = 0;
    Font* bold_ = nullptr;
};

}  // namespace nova
