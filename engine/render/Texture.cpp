/*
 * Carries a 2D texture from CPU pixels to a GL object, doing the work as late as it can. Changes
 * are noted in pending_, dirty_ and samplerDirty_, and Handle settles them in a fixed order: run a
 * waiting painter, upload, then set the sampler parameters. The order matters because painting
 * fills pending_, and uploading decides whether mipmaps exist, which the sampler choice depends
 * on. After an upload the CPU copy is dropped and region updates go straight to GL. A global
 * version number tells textures that the shared filtering switch has changed.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"

namespace nova {

namespace {
bool gTrilinear = true;
// Starts at 1 while a texture's samplerVersion_ starts at 0, so a new texture counts as out of
// date until ApplySampler has run.
std::uint32_t gSamplerVersion = 1;
}  // namespace

void Texture::SetTrilinearFiltering(bool on) {
    if (on == gTrilinear) return;
    gTrilinear = on;
    ++gSamplerVersion;
}

// Members initialise in the order the class declares them, so size and format are read from the
// image before pending_ takes it by move. Declaring pending_ ahead of them would break this.
Texture::Texture(PixelImage image, TextureFilter filter, TextureWrap wrap)
    : width_(image.Width()), height_(image.Height()),
      format_(image.Channels() == 1 ? TextureFormat::R8 : TextureFormat::RGBA8), filter_(filter), wrap_(wrap),
      pending_(std::move(image)), dirty_(true) {}

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter, TextureWrap wrap)
    : width_(width), height_(height), format_(format), filter_(filter), wrap_(wrap), dirty_(true) {}

Texture::~Texture() {
    if (id_) {
        // GL may hand a deleted name to a later texture, so the state tracker is told to drop it
        // first.
        Gpu().ForgetTexture(id_);
        glDeleteTextures(1, &id_);
    }
}

std::shared_ptr<Texture> Texture::FromImage(PixelImage image, TextureFilter filter, TextureWrap wrap) {
    if (image.Empty()) return nullptr;
    return std::make_shared<Texture>(std::move(image), filter, wrap);
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint, TextureFilter filter, TextureWrap wrap) {
    if (width <= 0 || height <= 0 || !paint) return nullptr;
    // The size is known at once while the pixels wait for the painter. The texture starts dirty,
    // so it gets storage even when the painted picture is refused.
    auto t = std::make_shared<Texture>(width, height, TextureFormat::RGBA8, filter, wrap);
    t->painter_ = std::move(paint);
    return t;
}

// The picture a painted texture waits for; one of another size or none leaves
// the texture as it was made (blank).
void Texture::Paint() {
    // Taken out first so that it runs once, whatever it returns. The explicit reset is needed
    // because a moved-from std::function has an unspecified state, and painter_ doubles as the
    // flag for painting still to do.
    Painter paint = std::move(painter_);
    painter_ = nullptr;
    PixelImage image = paint();
    if (image.Width() == width_ && image.Height() == height_) SetPixels(std::move(image));
    else Log::warning("Texture {}: painted {}x{} for {}x{}", name_, image.Width(), image.Height(), width_, height_);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    PixelImage img = PixelImage::LoadPng(path);
    if (img.Empty()) return nullptr;
    // FromImage gives null only for an empty image, which is ruled out above, so t can be used
    // without a check.
    auto t = FromImage(std::move(img), filter, wrap);
    t->SetName(path);
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> t = [] {
        PixelImage img(1, 1);
        img.Fill({1, 1, 1, 1});
        auto tex = FromImage(std::move(img), TextureFilter::Nearest);
        tex->SetName("white");
        return tex;
    }();
    return t;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static std::shared_ptr<Texture> t = [] {
        PixelImage img(1, 1);
        img.Fill({0, 0, 0, 1});
        auto tex = FromImage(std::move(img), TextureFilter::Nearest);
        tex->SetName("black");
        return tex;
    }();
    return t;
}

void Texture::SetWrap(TextureWrap wrap) {
    wrap_ = wrap;
    samplerDirty_ = true;
}

void Texture::SetFilter(TextureFilter filter) {
    filter_ = filter;
    samplerDirty_ = true;
}

void Texture::SetPixels(PixelImage image) {
    if (image.Empty()) return;
    // New pixels replace a picture not yet painted; a painter left here would run at the next
    // Handle and overwrite them.
    painter_ = nullptr;
    width_ = image.Width();
    height_ = image.Height();
    format_ = image.Channels() == 1 ? TextureFormat::R8 : TextureFormat::RGBA8;
    pending_ = std::move(image);
    dirty_ = true;
}

void Texture::UpdateRegion(int x, int y, int w, int h, const std::uint8_t* pixels) {
    // The whole rectangle must fit, as nothing is clipped: at width 64, x = 60 with w = 4 passes
    // and w = 5 is refused.
    if (!pixels || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) {
        Log::warning("Texture: region {}x{} at {},{} is outside {}x{}", w, h, x, y, width_, height_);
        return;
    }
    // The picture has to be in place before the patch, or painting it later would cover the patch.
    if (painter_) Paint();
    if (dirty_ || !id_) {
        // Not on the GPU yet: patch the CPU copy.
        if (pending_.Empty()) pending_ = PixelImage(width_, height_, format_ == TextureFormat::R8 ? 1 : 4);
        int ch = pending_.Channels();
        // Source rows are w pixels wide, destination rows width_ wide. With width_ 8, x 3, y 2 and
        // one channel, row 0 lands at byte 2 * 8 + 3 = 19.
        for (int row = 0; row < h; ++row)
            std::copy_n(pixels + static_cast<std::size_t>(row) * w * ch, static_cast<std::size_t>(w) * ch,
                        pending_.Data() + (static_cast<std::size_t>(y + row) * width_ + x) * ch);
        dirty_ = true;
        return;
    }
    Gpu().BindTexture(GpuState::kScratchUnit, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    // Rows arrive top first; the texture keeps the bottom row at t = 0.
    const int ch = format_ == TextureFormat::R8 ? 1 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * ch;
    for (int row = 0; row < h; ++row)
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, height_ - 1 - (y + row), w, 1, fmt, GL_UNSIGNED_BYTE,
                        pixels + static_cast<std::size_t>(row) * rowBytes);
    Gpu().Stats().bytesUploaded += static_cast<std::int64_t>(w) * h * (format_ == TextureFormat::R8 ? 1 : 4);
    // Only level 0 has changed, so the smaller levels are rebuilt from it.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint Texture::Handle() {
    if (painter_) Paint();
    if (dirty_) Upload();
    if ((samplerDirty_ || samplerVersion_ != gSamplerVersion) && id_) ApplySampler();
    return id_;
}

void Texture::Upload() {
    if (!id_) glGenTextures(1, &id_);
    // dirty_ and pending_ stay as they are, so a later Handle tries again.
    if (!id_) return;
    Gpu().BindTexture(GpuState::kScratchUnit, id_);
    // Rows are packed without padding. A 5 pixel wide R8 image has 5 byte rows, which GL's default
    // alignment of 4 would read 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Images are stored top row first; GL puts t = 0 at the bottom, as mesh UVs expect.
    if (!pending_.Empty()) pending_.FlipVertical();
    const void* data = pending_.Empty() ? nullptr : pending_.Data();
    switch (format_) {
        case TextureFormat::RGBA8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
            break;
        case TextureFormat::R8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, data);
            break;
        case TextureFormat::RGBA16F:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
            break;
    }
    if (data) Gpu().Stats().bytesUploaded += static_cast<std::int64_t>(pending_.SizeBytes());
    mipmaps_ = data && filter_ == TextureFilter::Trilinear;
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    if (format_ == TextureFormat::R8) {
        // Single-channel textures read as white with the value in alpha (glyphs, masks).
        GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    pending_ = PixelImage();
    dirty_ = false;
    // A new GL texture has default parameters, and mipmaps_ may just have changed, so Handle must
    // run ApplySampler next.
    samplerDirty_ = true;
}

void Texture::ApplySampler() {
    Gpu().BindTexture(GpuState::kScratchUnit, id_);
    GLint minF = GL_LINEAR, magF = GL_LINEAR;
    if (filter_ == TextureFilter::Nearest) minF = magF = GL_NEAREST;
    // A mipmap filter is chosen only when the levels exist, since GL treats a texture that lacks
    // them as incomplete.
    if (filter_ == TextureFilter::Trilinear && mipmaps_) minF = gTrilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : wrap_ == TextureWrap::Mirror ? GL_MIRRORED_REPEAT
                                                                                       : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerDirty_ = false;
    samplerVersion_ = gSamplerVersion;
}

}  // namespace nova
