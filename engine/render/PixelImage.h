#pragma once
// Pixels on the CPU: RGBA8 (4 channels) or one 8-bit channel, rows top to bottom.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace nova {

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, int channels = 4);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    bool Empty() const { return pixels_.empty(); }
    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::size_t SizeBytes() const { return pixels_.size(); }

    // Colour in [0, 1]; out-of-range coordinates read black.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& rgba);
    void Fill(const glm::vec4& rgba);
    void FlipVertical();

    // PNG files. Load logs and returns an empty image on a missing or damaged file.
    static PixelImage LoadPng(const std::string& path, int desiredChannels = 4);
    static PixelImage LoadPngFromMemory(const std::uint8_t* data, std::size_t size, int desiredChannels = 4);
    bool WritePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0, channels_ = 4;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace nova
