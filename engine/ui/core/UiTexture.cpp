/*
 * Textures that hand out CPU-side pixels along with a version number. Image textures own their
 * pixels and may release them when a repaint function can bring them back; atlas textures own none
 * and read the glyph atlas page on every call.
 */
#include "engine/ui/core/UiTexture.h"

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <atomic>

namespace nova {

namespace {
std::uint64_t NextId() {
    // Atomic, so textures created on different threads still get distinct ids; the first id is 1.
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
    repaint_ = nullptr;  // these pixels are not what the repaint makes
    released_ = false;
    // Signals new content. A repaint in Pixels leaves the version alone, as it only restores what
    // was released.
    ++version_;
}

const std::uint8_t* UiImageTexture::Pixels() const {
    if (released_) {
        pixels_ = repaint_();
        // One byte per pixel for Alpha8, else four: a 16 x 8 RGBA8 picture needs 512 bytes.
        const std::size_t size =
            static_cast<std::size_t>(width_) * height_ * (format_ == UiTextureFormat::Alpha8 ? 1 : 4);
        pixels_.resize(size);  // a repaint that came out short reads as transparent, never past the end
        released_ = false;
    }
    return pixels_.data();
}

void UiImageTexture::ReleasePixels() {
    // Without a repaint function the pixels could not be made again, so they stay.
    if (!repaint_ || released_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    released_ = true;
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
    // Fills the list in order so that index and page number match: asking for page 2 first creates
    // 0, 1 and 2.
    while (static_cast<int>(pages.size()) <= page)
        pages.push_back(std::make_shared<UiAtlasTexture>(atlas, static_cast<int>(pages.size())));
    return pages[page];
}

}  // namespace nova
