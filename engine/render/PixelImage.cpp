/*
 * Holds images as tightly packed bytes and moves them to and from PNG. The constructor limits
 * channels_ to 1 or 4 and sizes pixels_ to match, which pixel access, row swaps and writing rely
 * on. Both loaders let stb decode to the wanted channel count and pass the buffer to FromStb,
 * which copies and frees it.
 */
#include "engine/render/PixelImage.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace nova {

namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Takes ownership of data. channels must be the count requested from stb, not the file's own,
// because it decides how many bytes are copied.
PixelImage FromStb(unsigned char* data, int w, int h, int channels, const std::string& what) {
    if (!data) {
        Log::error("PixelImage: cannot read {}: {}", what, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return {};
    }
    PixelImage img(w, h, channels);
    std::memcpy(img.Data(), data, img.SizeBytes());
    stbi_image_free(data);
    return img;
}
}  // namespace

PixelImage::PixelImage(int width, int height, int channels)
    : width_(std::max(0, width)), height_(std::max(0, height)), channels_(channels == 1 ? 1 : 4) {
    // The cast comes first so that the product is computed in size_t, not int. A negative side has
    // become 0 and gives an empty image.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * channels_, 0);
}

glm::vec4 PixelImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
    if (channels_ == 1) return {p[0] / 255.0f, p[0] / 255.0f, p[0] / 255.0f, 1.0f};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::SetPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * channels_];
    if (channels_ == 1) {
        // One channel stores alpha, but GetPixel returns the byte as grey with alpha 1: an alpha
        // of 0.5 is stored as 128 and reads back as about 0.502 in r, g and b.
        p[0] = ToByte(c.a);
        return;
    }
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void PixelImage::Fill(const glm::vec4& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

void PixelImage::FlipVertical() {
    std::size_t row = static_cast<std::size_t>(width_) * channels_;
    std::vector<std::uint8_t> tmp(row);
    // Swaps from both ends inwards. An odd height leaves the middle row alone: with 5 rows, 0
    // swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * row];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

PixelImage PixelImage::LoadPng(const std::string& path, int desiredChannels) {
    // The same rule as in the constructor, so the decoded buffer and the image have equal sizes.
    int ch = desiredChannels == 1 ? 1 : 4;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, ch);
    return FromStb(data, w, h, ch, path);
}

PixelImage PixelImage::LoadPngFromMemory(const std::uint8_t* bytes, std::size_t size, int desiredChannels) {
    int ch = desiredChannels == 1 ? 1 : 4;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, ch);
    return FromStb(data, w, h, ch, "image in memory");
}

bool PixelImage::WritePng(const std::string& path) const {
    if (Empty()) {
        Log::error("PixelImage: nothing to write to {}", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, channels_, pixels_.data(), width_ * channels_)) {
        Log::error("PixelImage: could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace nova
