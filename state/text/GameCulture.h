#pragma once
// The number and casing culture of the chosen language ("en-US", "tr-TR",
// "zh-CN"), formatting as the game's original .NET runtime (Mono) does:
// "N0" always groups thousands and rounds midpoints away from zero, after
// first rounding a double to 15 significant digits (a float to 7).
// Upper casing maps each character on its own, with Turkish i -> İ.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nova {

class GameCulture {
public:
    static constexpr std::string_view kEnglish = "en-US";
    static constexpr std::string_view kTurkish = "tr-TR";
    static constexpr std::string_view kChinese = "zh-CN";

    /// en-US until a language is chosen.
    GameCulture();
    explicit GameCulture(std::string_view name);

    const std::string& Name() const;

    /// "tr-TR" for "Turkish", "en-US" for "English", "zh-CN" for "ChineseSimplified".
    static std::optional<std::string_view> NameForLanguage(std::string_view language);
    /// Switches to the culture of the language; any other language keeps the
    /// current culture and returns false.
    bool SetFromLanguage(std::string_view language);

    /// "N0": 1234.5 -> "1,235" (en-US, zh-CN) or "1.235" (tr-TR); -0.4 -> "0".
    std::string FormatN0(double value) const;
    std::string FormatN0(float value) const;
    std::string FormatN0(long long value) const;
    std::string FormatN0(int value) const { return FormatN0(static_cast<long long>(value)); }

    /// Upper case in this culture, one character at a time ("ß" stays).
    std::string ToUpper(std::string_view text) const;

private:
    struct Formatters;
    std::string FormatRounded(double value, bool singlePrecision) const;

    std::string name_;
    std::shared_ptr<const Formatters> formatters_;
};

}  // namespace nova
