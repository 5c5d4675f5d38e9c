#pragma once
// The fonts the game draws with, by name, and the glyph atlas they share.
// A glyph missing from the requested font is taken from the other fonts in
// registration order (DejaVu Sans for Latin and Turkish, WenQuanYi Zen Hei for
// Chinese), so text in any of the game's languages always draws.
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nova {

struct ResolvedGlyph {
    const Font* font = nullptr;  // the face that has the glyph
    uint32_t glyph = 0;
    bool syntheticBold = false;  // bold asked for and the face has no bold variant
};

class FontLibrary {
public:
    static constexpr const char* DefaultFontName = "DejaVuSans";
    static constexpr const char* ChineseFontName = "wqy-zenhei";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library, with the default fonts registered on first use.
    static FontLibrary& Shared();

    // Registers the system fonts: "DejaVuSans" (with its bold face),
    // "wqy-zenhei" (WenQuanYi Zen Hei, face 0). Returns false if none loaded.
    bool RegisterDefaults();

    // Loads a face under a name; null (and a logged error) on failure.
    Font* Load(const std::string& name, const std::string& path, int faceIndex = 0);
    // Loads a bold face for an already registered font.
    bool LoadBold(const std::string& name, const std::string& path, int faceIndex = 0);
    void AddAlias(const std::string& alias, const std::string& name);

    Font* Find(std::string_view name) const;
    // The named font, or the default one (with one warning per unknown name).
    Font* FindOrDefault(std::string_view name);
    Font* Default() const;

    ResolvedGlyph Resolve(const Font& primary, char32_t codepoint, bool bold);

    GlyphAtlas& Atlas() { return atlas_; }

private:
    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<Font>> fonts_;  // registration order = fallback order
    std::vector<std::unique_ptr<Font>> boldFaces_;
    std::unordered_map<std::string, Font*> byName_;
    std::unordered_set<std::string> warnedNames_;
    std::unordered_map<uint64_t, ResolvedGlyph> resolved_;
    GlyphAtlas atlas_;
};

}  // namespace nova
