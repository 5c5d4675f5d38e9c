/*
 * Turns a locale string into a language name. Detect picks the source: on Android SDL's first
 * preferred locale, joined into a tag, elsewhere the environment through FromEnvironment. Both
 * paths end in FromLocale, which normalises the text and looks the language code up in kLanguages,
 * with Chinese sent to ChineseVariant instead. No state is kept, so each call reads the system
 * afresh.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace nova {

namespace {

// ISO 639 codes to language names. Chinese is decided by script or region below.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},      {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},  {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},       {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},      {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},      {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "SerboCroatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},     {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"},  {"lv", "Latvian"},    {"ms", "Malay"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},       {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"},  {"ro", "Romanian"},   {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sk", "Slovak"},   {"sl", "Slovenian"},  {"sr", "SerboCroatian"},
    {"sv", "Swedish"},    {"th", "Thai"},        {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char holds for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects lower-case parts split by '-', as FromLocale prepares them. A region just sets a flag
// and the scan goes on, so a later script can still overrule it: "hk-hans" gives
// ChineseSimplified. An empty rest makes one pass over an empty part and ends as Simplified.
std::string ChineseVariant(const std::string& rest) {
    // rest: the parts after "zh", e.g. "tw", "hant-tw", "hans-hk", "cn". A script wins over a region.
    bool traditionalRegion = false;
    std::size_t begin = 0;
    while (begin <= rest.size()) {
        std::size_t end = std::min(rest.find('-', begin), rest.size());
        std::string_view part(rest.data() + begin, end - begin);
        if (part == "hans") return "ChineseSimplified";
        if (part == "hant") return "ChineseTraditional";
        if (part == "tw" || part == "hk" || part == "mo") traditionalRegion = true;
        begin = end + 1;
    }
    return traditionalRegion ? "ChineseTraditional" : "ChineseSimplified";
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    std::string s = Lower(locale);
    // A missing marker gives npos, so the minimum is the first marker present, or the whole
    // string. "zh_CN.GB2312@x" becomes "zh_cn" here, then "zh-cn", and splits into code "zh" and
    // rest "cn".
    s = s.substr(0, std::min(s.find('.'), s.find('@')));  // drop the codeset and modifier
    std::replace(s.begin(), s.end(), '_', '-');
    if (s.empty() || s == "c" || s == "posix") return "English";
    std::string code = s.substr(0, s.find('-'));
    std::string rest = code.size() < s.size() ? s.substr(code.size() + 1) : std::string();
    if (code == "zh") return ChineseVariant(rest);
    // The code must match in full, so a three-letter code never falls back to its first two
    // letters.
    for (const auto& [iso, name] : kLanguages)
        if (iso == code) return std::string(name);
    return "Unknown";
}

std::string SystemLanguage::FromEnvironment(const GetEnv& getEnv) {
    // The order is the priority. An empty value counts as unset, but "C" in LC_ALL ends the search
    // with English even if LANG names another language.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv(var);
        if (value && *value) return FromLocale(value);
    }
    return "English";
}

std::string SystemLanguage::Detect() {
#if defined(__ANDROID__)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string name = "English";
        if (locales[0].language) {
            std::string tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
            name = FromLocale(tag);
        }
        // The locale array is one SDL allocation that also holds its strings, so the name has to
        // be built before this call.
        SDL_free(locales);
        return name;
    }
    return "English";
#else
    return FromEnvironment([](const char* name) { return std::getenv(name); });
#endif
}

}  // namespace nova
