#pragma once
// A 2D texture. Pixels stay on the CPU until the texture is first bound, so
// textures can be made without a GL context (headless runs never upload).
#include "engine/render/Gl.h"
#include "engine/render/PixelImage.h"

#include <functional>
#include <memory>
#include <string>

namespace nova {

enum class TextureFormat { RGBA8, R8, RGBA16F };
enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp, Mirror };

class Texture {
public:
    Texture(PixelImage image, TextureFilter filter = TextureFilter::Trilinear, TextureWrap wrap = TextureWrap::Repeat);
    // An empty GPU texture (render targets); no CPU pixels.
    Texture(int width, int height, TextureFormat format, TextureFilter filter, TextureWrap wrap);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(PixelImage image, TextureFilter filter = TextureFilter::Trilinear,
                                              TextureWrap wrap = TextureWrap::Repeat);
    // A width x height RGBA picture made in code, painted when it is first
    // uploaded (or patched): a run without a screen never paints it.
    using Painter = std::function<PixelImage()>;
    static std::shared_ptr<Texture> Painted(int width, int height, Painter paint,
                                            TextureFilter filter = TextureFilter::Trilinear,
                                            TextureWrap wrap = TextureWrap::Repeat);
    bool IsPainted() const { return !painter_; }
    // Missing or damaged files log an error and return null.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, TextureFilter filter = TextureFilter::Trilinear,
                                            TextureWrap wrap = TextureWrap::Repeat);
    // 1x1 defaults bound where a material has no texture.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap);
    void SetFilter(TextureFilter filter);

    // Replaces the pixels (same or new size); uploaded at next bind.
    void SetPixels(PixelImage image);
    // Updates a rectangle of an RGBA8/R8 texture (glyph atlases). x, y and the
    // rows of `pixels` count from the top of the image, like PixelImage.
    void UpdateRegion(int x, int y, int w, int h, const std::uint8_t* pixels);
    // The GL name, uploading first if needed. 0 without a context.
    GLuint Handle();
    GLuint HandleIfUploaded() const { return id_; }

    // Off: mipmapped textures blend within the nearest level only (half the
    // texture reads of trilinear filtering), the cheap path of modest devices.
    static void SetTrilinearFiltering(bool on);

private:
    void Upload();
    void Paint();
    void ApplySampler();

    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    TextureFilter filter_;
    TextureWrap wrap_;
    PixelImage pending_;
    Painter painter_;
    bool dirty_ = false;
    bool samplerDirty_ = true;
    bool mipmaps_ = false;
    std::uint32_t samplerVersion_ = 0;
    std::string name_;
};

}  // namespace nova
