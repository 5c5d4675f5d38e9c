/*
 * Owns the FreeType library and all loaded faces, and decides which face draws a character. Names
 * and aliases lead to fonts through byName_, while Resolve searches the faces for a glyph and
 * caches the answer. Loading a font or a bold face clears that cache, because earlier answers may
 * no longer hold.
 */
#include "engine/ui/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H


namespace nova {

namespace {
constexpr const char* DejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DejaVuBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* ZenHeiPath = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

bool IsLineBreak(char32_t c) { return c == '\n' || c == '\r'; }
}  // namespace

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::error("FreeType failed to initialise; text will not draw");
        library_ = nullptr;
    }
}

// Each Font releases its face in its destructor, which needs the library alive, so the fonts go
// before FT_Done_FreeType.
FontLibrary::~FontLibrary() {
    resolved_.clear();
    boldFaces_.clear();
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

// Created on first use and never deleted, so it can still be used while other statics are
// destroyed at exit.
FontLibrary& FontLibrary::Shared() {
    static FontLibrary* shared = [] {
        auto* lib = new FontLibrary();
        lib->RegisterDefaults();
        return lib;
    }();
    return *shared;
}

// The first font loaded becomes the default. If DejaVu is absent, the Chinese font takes that
// place; one of the two is enough to return true.
bool FontLibrary::RegisterDefaults() {
    bool any = false;
    if (Load(DefaultFontName, DejaVuPath, 0)) {
        any = true;
        LoadBold(DefaultFontName, DejaVuBoldPath, 0);
        AddAlias("DejaVu Sans", DefaultFontName);
    }
    if (Load(ChineseFontName, ZenHeiPath, 0)) {
        any = true;
        AddAlias("WenQuanYi Zen Hei", ChineseFontName);
    }
    if (!any) Log::error("No default font could be loaded; text will not draw");
    return any;
}

Font* FontLibrary::Load(const std::string& name, const std::string& path, int faceIndex) {
    if (!library_) return nullptr;
    // A name already in use, even as an alias, returns its font and the path is ignored.
    if (Font* existing = Find(name)) return existing;
    // Ids count regular and bold faces together from 1, so no two faces share one in Resolve's
    // cache key.
    const int id = static_cast<int>(fonts_.size() + boldFaces_.size()) + 1;
    auto font = Font::Load(library_, name, path, faceIndex, id);
    if (!font) return nullptr;
    Font* raw = font.get();
    fonts_.push_back(std::move(font));
    byName_[name] = raw;
    resolved_.clear();
    return raw;
}

bool FontLibrary::LoadBold(const std::string& name, const std::string& path, int faceIndex) {
    Font* regular = Find(name);
    if (!regular || !library_) return false;
    const int id = static_cast<int>(fonts_.size() + boldFaces_.size()) + 1;
    auto bold = Font::Load(library_, name + " Bold", path, faceIndex, id);
    if (!bold) return false;
    regular->SetBoldVariant(bold.get());
    // Bold faces stay out of fonts_, so the fallback search reaches them only through their
    // regular font.
    boldFaces_.push_back(std::move(bold));
    resolved_.clear();
    return true;
}

// An unknown name is ignored; an alias that already exists is pointed at the new font.
void FontLibrary::AddAlias(const std::string& alias, const std::string& name) {
    if (Font* f = Find(name)) byName_[alias] = f;
}

Font* FontLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

Font* FontLibrary::Default() const { return fonts_.empty() ? nullptr : fonts_.front().get(); }

Font* FontLibrary::FindOrDefault(std::string_view name) {
    if (name.empty()) return Default();
    if (Font* f = Find(name)) return f;
    // insert reports true only for a new name, so each missing font is warned about once and not
    // at every lookup.
    if (warnedNames_.insert(std::string(name)).second)
        Log::warning("Font '{}' is not registered; using '{}'", name, Default() ? Default()->Name() : "none");
    return Default();
}

ResolvedGlyph FontLibrary::Resolve(const Font& primary, char32_t cp, bool bold) {
    // The code point fills the low 32 bits, bold is bit 32 and the font id starts at bit 40: bold
    // 'A' in font 1 gives 0x10100000041.
    const uint64_t key = (static_cast<uint64_t>(primary.Id()) << 40) | (static_cast<uint64_t>(bold) << 32) | cp;
    auto it = resolved_.find(key);
    if (it != resolved_.end()) return it->second;

    ResolvedGlyph r;
    auto tryFont = [&](const Font& f) {
        // A real bold face is preferred and needs no thickening, hence the false. If it lacks the
        // character, the regular glyph is used and marked for synthetic bold.
        if (bold && f.BoldVariant()) {
            if (uint32_t g = f.BoldVariant()->GlyphIndex(cp)) {
                r = {f.BoldVariant(), g, false};
                return true;
            }
        }
        if (uint32_t g = f.GlyphIndex(cp)) {
            r = {&f, g, bold};
            return true;
        }
        return false;
    };
    bool found = IsLineBreak(cp) ? false : tryFont(primary);
    // Other fonts are tried in load order. A bold Chinese character missing from DejaVu is found
    // in Zen Hei, which has no bold face here, so it is thickened.
    for (size_t i = 0; !found && !IsLineBreak(cp) && i < fonts_.size(); ++i)
        if (fonts_[i].get() != &primary) found = tryFont(*fonts_[i]);
    if (!found) r = {&primary, 0, bold};  // the primary font's "missing glyph" box
    // Misses are cached too, so an absent character costs one search until another font is loaded.
    resolved_.emplace(key, r);
    return r;
}

}  // namespace nova
