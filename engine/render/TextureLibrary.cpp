/*
 * Get answers from a name-to-texture cache first, and otherwise makes the texture in code or loads
 * a PNG, then stores the result under the full name. Failures are stored as well.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"

#include <filesystem>
#include <unordered_map>

namespace nova {

namespace {
std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> c;
    return c;
}

std::shared_ptr<Texture> Procedural(const std::string& n) {
    if (n == "white") return Texture::White();
    if (n == "black") return Texture::Black();
    if (n == "road") return ProceduralTextures::Road();
    if (n == "hull") return ProceduralTextures::HullPanels();
    if (n == "dot") return ProceduralTextures::SoftDot();
    if (n == "noise") return ProceduralTextures::Noise(128, 0.4f, 1.0f);
    if (n == "checker") return ProceduralTextures::Checker(64, 8, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1});
    return nullptr;
}

// Judges the text of the path alone, without touching the disk. Any ".." part is refused, so
// "textures/../a.png" fails even though it would stay inside.
bool InsideContent(const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::shared_ptr<Texture> TextureLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Texture> t;
    const std::string prefix = "procedural:";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(prefix, 0) == 0) {
        t = Procedural(name.substr(prefix.size()));
        if (!t) Log::error("Texture '{}': no such procedural texture", name);
    } else if (!InsideContent(name)) {
        Log::error("Texture '{}': only paths inside the content folder are allowed", name);
    } else {
        t = Texture::LoadPng(ContentPath::Resolve(name));
    }
    // Storing null keeps a bad name from being loaded and logged on every call. A file added later
    // is found only after Clear.
    cache[name] = t;
    return t;
}

// Drops the cache's own references; textures still held elsewhere live on.
void TextureLibrary::Clear() { Cache().clear(); }

}  // namespace nova
