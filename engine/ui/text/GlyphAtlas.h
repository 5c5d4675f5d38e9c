#pragma once
// CPU-side glyph atlas: single-channel coverage pages packed in shelves. A page
// that fills up is followed by a new one, so the atlas grows on demand and the
// coordinates of glyphs already placed never move. The renderer uploads a page
// when its version changed since the last upload (see DirtyRegion).
#include "engine/ui/text/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nova {

struct AtlasGlyph {
    int page = -1;      // -1: nothing to draw (a space, or a failed render)
    int x = 0, y = 0;   // top-left texel in the page, rows counted from the top
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top row
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height, top row first
    uint32_t version = 0;         // bumped on every change
    // Texels changed since ClearDirty (empty when dirtyMaxX <= dirtyMinX).
    int dirtyMinX = 0, dirtyMinY = 0, dirtyMaxX = 0, dirtyMaxY = 0;

    bool IsDirty() const { return dirtyMaxX > dirtyMinX && dirtyMaxY > dirtyMinY; }
};

class GlyphAtlas {
public:
    static constexpr int DefaultPageSize = 1024;
    static constexpr int MaxPixelSize = 512;

    explicit GlyphAtlas(int pageSize = DefaultPageSize);

    // The glyph at this pixel size, rendered and placed on first use.
    const AtlasGlyph& Get(const Font& font, uint32_t glyph, int pixelSize, bool syntheticBold);

    const std::vector<AtlasPage>& Pages() const { return pages_; }
    void ClearDirty(int page);
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PagePacking {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceOn(int page, int w, int h, int& x, int& y);
    void AddPage();

    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::vector<PagePacking> packing_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    GlyphBitmap scratch_;
};

}  // namespace nova
