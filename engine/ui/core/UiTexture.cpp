/*
 * Gives the UI its textures, either pixels held in memory or a live view of one glyph atlas page.
 * A renderer tells textures apart by Id() and notices new content by a changed Version(). An image
 * raises its own version in SetPixels(), while an atlas view reads size, pixels and version from
 * the atlas on each call and stores no copy.
 */
#include "engine/ui/core/UiTexture.h"

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <atomic>

namespace nova {

namespace {
std::uint64_t NextId() {
    // Atomic, so textures made on different threads still get different ids; counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

UiTexture::UiTexture(std::string name) : name_(std::move(name)), id_(NextId()) {}

const std::shared_ptr<UiTexture>& UiTexture::White() {
    static const std::shared_ptr<UiTexture> white =
        std::make_shared<UiImageTexture>("White", 1, 1, UiTextureFormat::RGBA8, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

UiImageTexture::UiImageTexture(std::string name, int width, int height, UiTextureFormat format,
                               std::vector<std::uint8_t> pixels)
    : UiTexture(std::move(name)), width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {}

void UiImageTexture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    // Without this step a renderer that has already uploaded the texture would keep showing the
    // old pixels.
    ++version_;
}

UiAtlasTexture::UiAtlasTexture(GlyphAtlas& atlas, int page)
    : UiTexture("GlyphAtlas" + std::to_string(page)), atlas_(atlas), page_(page) {}

int UiAtlasTexture::Width() const { return atlas_.Pages()[page_].width; }
int UiAtlasTexture::Height() const { return atlas_.Pages()[page_].height; }
const std::uint8_t* UiAtlasTexture::Pixels() const { return atlas_.Pages()[page_].pixels.data(); }
std::uint32_t UiAtlasTexture::Version() const { return atlas_.Pages()[page_].version; }

const std::shared_ptr<UiTexture>& UiAtlasTexture::ForSharedPage(int page) {
    static std::vector<std::shared_ptr<UiTexture>> pages;
    GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
    // Fills every page up to the one asked for, so index and page number stay equal: with one
    // entry, page 2 adds 1 and 2. Growth may move the entries, which ends earlier returned
    // references.
    while (static_cast<int>(pages.size()) <= page)
        pages.push_back(std::make_shared<UiAtlasTexture>(atlas, static_cast<int>(pages.size())));
    return pages[page];
}

}  // namespace nova
