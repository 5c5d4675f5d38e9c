/*
 * Wraps a FreeType face for two uses. Layout asks for advances and line metrics, which are kept
 * per em and multiplied by the size; drawing asks Rasterize for coverage bitmaps at a fixed pixel
 * size. Both go through the same face and change cached state in const methods, so one Font must
 * not be used from several threads at once.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nova {

std::unique_ptr<Font> Font::Load(FT_LibraryRec_* library, const std::string& name,
                                 const std::string& path, int faceIndex, int id) {
    FT_Face face = nullptr;
    const FT_Error err = FT_New_Face(library, path.c_str(), faceIndex, &face);
    if (err != 0 || face == nullptr) {
        Log::error("Font '{}': cannot open '{}' face {} (FreeType error {})", name, path, faceIndex, err);
        return nullptr;
    }
    // Metrics are read in font units, which only scalable faces have. No Font owns the face yet,
    // so it is released by hand.
    if (!FT_IS_SCALABLE(face)) {
        Log::error("Font '{}': '{}' is not a scalable font", name, path);
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->face_ = face;
    font->name_ = name;
    font->family_ = face->family_name ? face->family_name : "";
    font->id_ = id;
    // The fallback of 1000 prevents a division by zero below.
    font->unitsPerEm_ = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    font->ascender_ = face->ascender / font->unitsPerEm_;
    font->descender_ = face->descender / font->unitsPerEm_;
    font->lineHeight_ = face->height / font->unitsPerEm_;
    // Some faces give no usable height; ascender minus the negative descender then serves as line
    // height.
    if (font->lineHeight_ <= 0) font->lineHeight_ = font->ascender_ - font->descender_;
    // -1 marks an advance as not yet read, since 0 is a valid width.
    font->advances_.assign(static_cast<size_t>(std::max<FT_Long>(face->num_glyphs, 1)), -1.0f);
    return font;
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

uint32_t Font::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

float Font::Advance(uint32_t glyph, float size) const {
    if (glyph >= advances_.size()) return 0;
    float& em = advances_[glyph];
    // Read once, unscaled: 1024 units of 2048 give 0.5 em, or 12 at size 24. A failed read is
    // stored as 0 and not repeated.
    if (em < 0) {
        FT_Fixed adv = 0;
        if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &adv) != 0) adv = 0;
        em = static_cast<float>(adv) / unitsPerEm_;
    }
    return em * size;
}

bool Font::Rasterize(uint32_t glyph, int pixelSize, bool syntheticBold, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    // The face keeps its pixel size between calls, so it is set only on a change and remembered
    // only on success.
    if (pixelSize != currentPixelSize_) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        currentPixelSize_ = pixelSize;
    }
    // Embedded bitmaps are refused so that there is an outline to embolden.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    if (syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // FreeType measures outlines in 1/64 pixel: at 48 pixels the extra is 2, passed as 128.
        const FT_Pos strength = static_cast<FT_Pos>(std::lround(BoldExtra(static_cast<float>(pixelSize)) * 64));
        FT_Outline_Embolden(&slot->outline, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width, so
        // they are packed one by one. A blank glyph has no rows and yields empty pixels.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(row) * out.width, src, static_cast<size_t>(out.width));
    }
    return true;
}

}  // namespace nova
