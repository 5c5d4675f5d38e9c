#pragma once
// Pixels the UI draws with, kept on the CPU; the render back-end uploads a
// texture the first time it sees it and again whenever Version() changes.
// A texture that can make its pixels again lets them go once uploaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nova {

class GlyphAtlas;

enum class UiTextureFormat { RGBA8, Alpha8 };

class UiTexture {
public:
    explicit UiTexture(std::string name);
    virtual ~UiTexture() = default;
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual UiTextureFormat Format() const = 0;
    virtual const std::uint8_t* Pixels() const = 0;  // rows top to bottom
    virtual std::uint32_t Version() const = 0;
    // The back-end has uploaded the pixels: a texture that can make them
    // again (see UiImageTexture::SetRepaint) frees its copy.
    virtual void ReleasePixels() {}

    const std::string& Name() const { return name_; }
    std::uint64_t Id() const { return id_; }

    // A 1x1 opaque white texture for untextured images.
    static const std::shared_ptr<UiTexture>& White();

private:
    std::string name_;
    std::uint64_t id_;
};

// A texture that owns its pixels (sprites, images made in code).
class UiImageTexture final : public UiTexture {
public:
    // Makes the same pixels again (a picture file read again, a mask painted again).
    using Repaint = std::function<std::vector<std::uint8_t>()>;

    UiImageTexture(std::string name, int width, int height, UiTextureFormat format, std::vector<std::uint8_t> pixels);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    UiTextureFormat Format() const override { return format_; }
    // Painted again when released (a second back-end, a test reading them).
    const std::uint8_t* Pixels() const override;
    std::uint32_t Version() const override { return version_; }
    void SetPixels(int width, int height, std::vector<std::uint8_t> pixels);
    void SetRepaint(Repaint repaint) { repaint_ = std::move(repaint); }
    void ReleasePixels() override;
    bool HoldsPixels() const { return !released_; }

private:
    int width_, height_;
    UiTextureFormat format_;
    mutable std::vector<std::uint8_t> pixels_;
    std::uint32_t version_ = 1;
    Repaint repaint_;
    mutable bool released_ = false;
};

// One page of a glyph atlas, seen as a texture.
class UiAtlasTexture final : public UiTexture {
public:
    UiAtlasTexture(GlyphAtlas& atlas, int page);

    int Width() const override;
    int Height() const override;
    UiTextureFormat Format() const override { return UiTextureFormat::Alpha8; }
    const std::uint8_t* Pixels() const override;
    std::uint32_t Version() const override;

    // The shared texture of a page of FontLibrary::Shared()'s atlas.
    static const std::shared_ptr<UiTexture>& ForSharedPage(int page);

private:
    GlyphAtlas& atlas_;
    int page_;
};

}  // namespace nova
