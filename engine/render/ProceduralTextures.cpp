/*
 * Computes textures pixel by pixel into a PixelImage, then moves the image into
 * Texture::FromImage, in some cases with a chosen filter and wrap. Hash gives repeatable
 * pseudo-random values and SmoothNoise blends them on a wrapping lattice. Road and Noise use that
 * blend, while HullPanels takes one Hash value per panel.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
// Mixes the inputs in unsigned arithmetic, where overflow wraps, and keeps 16 bits, so the result
// runs from 0 to 1 inclusive and repeats for equal inputs.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float SmoothNoise(float x, float y, int period, std::uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The % operator keeps the sign, so the period is added and the remainder taken again. With
    // period 32, -1 becomes 31 and 32 becomes 0, which joins the far edge to the near one.
    auto w = [period](int v) { return ((v % period) + period) % period; };
    float a = Hash(w(x0), w(y0), seed), b = Hash(w(x0 + 1), w(y0), seed);
    float c = Hash(w(x0), w(y0 + 1), seed), d = Hash(w(x0 + 1), w(y0 + 1), seed);
    // Eases the weights so that the slope is zero at lattice points and no creases show; 0.25
    // becomes 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}
}  // namespace

std::shared_ptr<Texture> ProceduralTextures::Solid(const glm::vec4& colour) {
    PixelImage img(4, 4);
    img.Fill(colour);
    return Texture::FromImage(std::move(img), TextureFilter::Nearest);
}

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    size = std::max(size, 2);
    // Allows at most one cell per pixel. The integer division below can give uneven cells: size 8
    // with 3 cells has widths 3, 3 and 2.
    cells = std::clamp(cells, 1, size);
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.SetPixel(x, y, ((x * cells / size + y * cells / size) % 2) ? b : a);
    return Texture::FromImage(std::move(img), TextureFilter::Nearest);
}

std::shared_ptr<Texture> ProceduralTextures::Gradient(int width, int height, const glm::vec4& left,
                                                      const glm::vec4& right) {
    // The blend divides by width - 1, so one column is not enough. The first column is exactly
    // left and the last exactly right.
    width = std::max(width, 2);
    height = std::max(height, 1);
    PixelImage img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.SetPixel(x, y, glm::mix(left, right, float(x) / float(width - 1)));
    return Texture::FromImage(std::move(img), TextureFilter::Bilinear, TextureWrap::Clamp);
}

std::shared_ptr<Texture> ProceduralTextures::Road(int size) {
    size = std::max(size, 16);
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // Each period equals its coordinate scale, so the grain continues across the texture's
            // border.
            float grain = SmoothNoise(u * 32, v * 32, 32, 7) * 0.5f + SmoothNoise(u * 64, v * 64, 64, 3) * 0.5f;
            glm::vec3 c = glm::vec3(0.16f, 0.17f, 0.21f) * (0.8f + 0.4f * grain);
            // Panel seams across the road.
            if (std::fmod(v * 4.0f, 1.0f) < 0.02f) c *= 0.6f;
            // Glowing edge stripes.
            float edge = std::min(u, 1.0f - u);
            // Painted after the seams, so the solid stripe stays unbroken. At size 256 it is 10
            // pixels wide on each side, with a half-blended rim of 5 more.
            if (edge < 0.04f) c = glm::vec3(0.1f, 0.75f, 1.0f);
            else if (edge < 0.06f) c = glm::mix(c, glm::vec3(0.1f, 0.5f, 0.8f), 0.5f);
            // Dashed centre line.
            if (std::fabs(u - 0.5f) < 0.012f && std::fmod(v * 4.0f, 1.0f) < 0.5f) c = glm::vec3(0.95f, 0.8f, 0.3f);
            img.SetPixel(x, y, glm::vec4(c, 1.0f));
        }
    }
    auto t = Texture::FromImage(std::move(img));
    t->SetName("road");
    return t;
}

std::shared_ptr<Texture> ProceduralTextures::SoftDot(int size) {
    size = std::max(size, 4);
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Only alpha varies. The colour stays white out to the corners, so filtering does not
            // darken the rim.
            img.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    }
    auto t = Texture::FromImage(std::move(img), TextureFilter::Bilinear, TextureWrap::Clamp);
    t->SetName("soft-dot");
    return t;
}

std::shared_ptr<Texture> ProceduralTextures::Noise(int size, float lo, float hi, std::uint32_t seed) {
    size = std::max(size, 4);
    PixelImage img(size, size);
    // Lattice cells are about 8 pixels wide. For size 64, x = 63 maps to 7.875 and blends point 7
    // with point 8, which wraps to 0.
    const int period = std::max(2, size / 8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = SmoothNoise(float(x) * period / size, float(y) * period / size, period, seed);
            float g = glm::mix(lo, hi, n);
            img.SetPixel(x, y, {g, g, g, 1});
        }
    return Texture::FromImage(std::move(img));
}

std::shared_ptr<Texture> ProceduralTextures::HullPanels(int size) {
    size = std::max(size, 16);
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / size;
            float shade = 0.85f + 0.15f * Hash(x * 8 / size, y * 8 / size, 11);
            // Seams and shades use the same 8 by 8 split, so a seam falls on a panel's first
            // pixels: 1 of 16 at size 128.
            bool seam = std::fmod(u * 8, 1.0f) < 0.05f || std::fmod(v * 8, 1.0f) < 0.05f;
            glm::vec3 c = glm::vec3(0.62f, 0.64f, 0.7f) * shade * (seam ? 0.55f : 1.0f);
            img.SetPixel(x, y, glm::vec4(c, 1.0f));
        }
    auto t = Texture::FromImage(std::move(img));
    t->SetName("hull-panels");
    return t;
}

}  // namespace nova
