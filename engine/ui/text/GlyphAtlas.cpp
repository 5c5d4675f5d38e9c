/*
 * Caches rendered glyphs in pages held in memory, rasterizing on the first request. Get looks a
 * glyph up by packed key; on a miss it renders into the shared scratch bitmap, lets Place find
 * room (opening a page when the existing ones are full), copies the coverage in and widens the
 * page's dirty rectangle. pages_ and packing_ run in parallel by index and must grow together.
 * Cached entries are not erased here, so returned references stay valid as the map grows.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace nova {

namespace {
constexpr int Padding = 1;

// Bits 48-63 hold the font id, bit 47 the bold flag, bits 32-46 the pixel size and bits 0-31 the
// glyph. Font ids must stay below 65536 to remain distinct.
uint64_t Key(int fontId, uint32_t glyph, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(fontId & 0xFFFF) << 48) | (static_cast<uint64_t>(bold ? 1 : 0) << 47) |
           (static_cast<uint64_t>(pixelSize & 0x7FFF) << 32) | glyph;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

void GlyphAtlas::AddPage() {
    AtlasPage page;
    page.width = pageSize_;
    page.height = pageSize_;
    page.pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    page.version = 1;
    // The whole page starts dirty, so its first upload covers the zeroed texels around the glyphs
    // too.
    page.dirtyMinX = 0;
    page.dirtyMinY = 0;
    page.dirtyMaxX = pageSize_;
    page.dirtyMaxY = pageSize_;
    pages_.push_back(std::move(page));
    packing_.emplace_back();
}

bool GlyphAtlas::PlaceOn(int p, int w, int h, int& x, int& y) {
    PagePacking& pack = packing_[p];
    // A shelf keeps the height of its first glyph. One 20 high takes heights 14 to 20, since 14 *
    // 4 = 56 = 20 * 3 - 4; a height of 13 moves on to another shelf.
    for (Shelf& s : pack.shelves) {
        // Reuse a shelf that is tall enough but not wastefully so.
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.nextX + w <= pageSize_) {
            x = s.nextX;
            y = s.y;
            s.nextX += w;
            return true;
        }
    }
    if (pack.nextShelfY + h > pageSize_ || w > pageSize_) return false;
    Shelf s;
    s.y = pack.nextShelfY;
    s.height = h;
    s.nextX = w;
    pack.nextShelfY += h;
    pack.shelves.push_back(s);
    x = 0;
    y = s.y;
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // Checked first because a new page cannot help an oversized glyph: it would be added empty and
    // the placement would still fail.
    if (w > pageSize_ || h > pageSize_) return false;
    for (int p = 0; p < static_cast<int>(pages_.size()); ++p) {
        if (PlaceOn(p, w, h, x, y)) {
            page = p;
            return true;
        }
    }
    AddPage();
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceOn(page, w, h, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize, bool syntheticBold) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    const uint64_t key = Key(font.Id(), glyph, pixelSize, syntheticBold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    // Keeps page -1 when nothing is drawn, and is cached even then, so a failure is neither
    // rendered nor logged again for the same key.
    AtlasGlyph g;
    if (font.Rasterize(glyph, pixelSize, syntheticBold, scratch_) && scratch_.width > 0 && scratch_.height > 0) {
        g.bearingX = scratch_.bearingX;
        g.bearingY = scratch_.bearingY;
        int page = 0, x = 0, y = 0;
        if (Place(scratch_.width + Padding, scratch_.height + Padding, page, x, y)) {
            // Taken after Place, which may add a page and so move the elements of pages_.
            AtlasPage& pg = pages_[page];
            for (int row = 0; row < scratch_.height; ++row)
                std::memcpy(&pg.pixels[static_cast<size_t>(y + row) * pg.width + x],
                            &scratch_.pixels[static_cast<size_t>(row) * scratch_.width],
                            static_cast<size_t>(scratch_.width));
            // A clean page needs a fresh rectangle: merging with the zeros ClearDirty leaves would
            // stretch it to the page's corner.
            if (!pg.IsDirty()) {
                pg.dirtyMinX = x;
                pg.dirtyMinY = y;
                pg.dirtyMaxX = x + scratch_.width;
                pg.dirtyMaxY = y + scratch_.height;
            } else {
                pg.dirtyMinX = std::min(pg.dirtyMinX, x);
                pg.dirtyMinY = std::min(pg.dirtyMinY, y);
                pg.dirtyMaxX = std::max(pg.dirtyMaxX, x + scratch_.width);
                pg.dirtyMaxY = std::max(pg.dirtyMaxY, y + scratch_.height);
            }
            ++pg.version;
            g.page = page;
            g.x = x;
            g.y = y;
            g.width = scratch_.width;
            g.height = scratch_.height;
            g.u0 = static_cast<float>(x) / pg.width;
            g.v0 = static_cast<float>(y) / pg.height;
            g.u1 = static_cast<float>(x + g.width) / pg.width;
            g.v1 = static_cast<float>(y + g.height) / pg.height;
        } else {
            Log::warning("Glyph atlas: glyph {} of '{}' at {} px does not fit a page", glyph, font.Name(), pixelSize);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::ClearDirty(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    AtlasPage& pg = pages_[page];
    pg.dirtyMinX = pg.dirtyMinY = pg.dirtyMaxX = pg.dirtyMaxY = 0;
}

}  // namespace nova
