/*
 * Finds sprites by name and creates them on demand. A lookup tries the finished sprites first,
 * then a registered painter, then a PNG under textures/, and stores the outcome under the name.
 * Sprites made from a mask or a PNG also carry a repaint function, which lets their texture drop
 * its pixels and produce them again later. Registering a name replaces whatever the library held
 * for it.
 */
#include "engine/ui/core/SpriteLibrary.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace nova {

// A null texture gives an unnamed 1 x 1 sprite. Name and size are read before the pointer is moved
// away, and the UV corners keep their defaults, which cover the whole texture.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UiTexture> texture) {
    auto s = std::make_shared<Sprite>();
    s->name = texture ? texture->Name() : "";
    s->size = texture ? Vec2(texture->Width(), texture->Height()) : Vec2(1, 1);
    s->texture = std::move(texture);
    return s;
}

SpriteLibrary& SpriteLibrary::Global() {
    static SpriteLibrary library;
    return library;
}

std::shared_ptr<Sprite> SpriteLibrary::MakeSprite(const std::string& name, int width, int height,
                                                  std::vector<std::uint8_t> rgba) {
    auto tex = std::make_shared<UiImageTexture>(name, width, height, UiTextureFormat::RGBA8, std::move(rgba));
    auto s = Sprite::FromTexture(tex);
    s->name = name;
    return s;
}

namespace {

std::shared_ptr<Sprite> RepaintableSprite(const std::string& name, int width, int height,
                                          std::vector<std::uint8_t> rgba, UiImageTexture::Repaint repaint) {
    auto s = SpriteLibrary::MakeSprite(name, width, height, std::move(rgba));
    // The downcast holds because MakeSprite always creates a UiImageTexture.
    std::static_pointer_cast<UiImageTexture>(s->texture)->SetRepaint(std::move(repaint));
    return s;
}

// RGBA pixels of a PNG of `width` x `height` (empty when it no longer reads so).
std::vector<std::uint8_t> ReadPng(const std::string& path, int width, int height) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::error("Sprite picture '{}' cannot be read again; drawn transparent", path);
        return {};
    }
    std::vector<std::uint8_t> px;
    // The texture keeps the size of its first load, so a picture of another size is refused. The
    // empty result is then filled with zeros by UiImageTexture::Pixels. Four channels were
    // requested from stb_image, hence the factor 4 whatever n says.
    if (w == width && h == height) px.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    if (px.empty()) Log::error("Sprite picture '{}' changed since it was loaded; drawn transparent", path);
    return px;
}

}  // namespace

void SpriteLibrary::RegisterMask(const std::string& name, int width, int height,
                                 std::function<float(float, float)> alpha) {
    // Captures by value, since it runs long after this call has returned: once for the first
    // pixels and again for each repaint.
    auto paint = [width, height, alpha = std::move(alpha)] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float a = std::clamp(alpha(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // Rounds to the nearest step: an alpha of 0.5 gives 127.5, stored as 128.
                p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
            }
        return rgba;
    };
    Global().RegisterPainter(name, [name, width, height, paint] {
        return RepaintableSprite(name, width, height, paint(), paint);
    });
}

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    painters_.erase(name);
    cache_[name] = std::move(sprite);
}

void SpriteLibrary::RegisterPainter(const std::string& name, Painter paint) {
    // Without this, Get would keep returning the old cached sprite and never reach the new
    // painter. Sprites already handed out keep their picture.
    cache_.erase(name);
    painters_[name] = std::move(paint);
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    if (auto painter = painters_.find(name); painter != painters_.end()) {
        // Taken out first: a painter may ask the library for other pictures.
        Painter paint = std::move(painter->second);
        painters_.erase(painter);
        auto sprite = paint();
        cache_[name] = sprite;
        return sprite;
    }
    std::shared_ptr<Sprite> sprite;
    // The empty test must come first, because front() needs at least one character. Subfolders
    // such as "menu/icon" pass.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::error("Sprite name '{}' is not a plain content name", name);
    } else {
        const std::string path = ContentPath::Resolve("textures/" + name + ".png");
        int w = 0, h = 0, n = 0;
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) {
            Log::error("Sprite '{}': cannot load '{}'", name, path);
        } else {
            std::vector<std::uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
            stbi_image_free(data);
            // The size of this first decode is what ReadPng later insists on.
            sprite = RepaintableSprite(name, w, h, std::move(px), [path, w, h] { return ReadPng(path, w, h); });
        }
    }
    // A null result is stored too, so a failed name costs one disk access and one log line until
    // something is registered under it.
    cache_[name] = sprite;
    return sprite;
}

}  // namespace nova
