/*
 * Formats whole numbers and upper-cases text by the rules of one culture. A culture is a name plus
 * a set of ICU formatters built from it in the constructor; the name decides the Turkish casing
 * rule and the formatters decide the separators. Floating-point values go through FormatRounded,
 * which rounds twice, while integers go straight to the grouped format. Changing the language
 * replaces name and formatters together.
 */
#include "state/text/GameCulture.h"

#include "engine/core/Log.h"
#include "state/text/GameLanguage.h"

#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cmath>

namespace nova {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

// Defined only here, so the header needs no ICU includes. Instances are const and held by
// shared_ptr, so copies of a GameCulture share one set.
struct GameCulture::Formatters {
    // Locale-free rounding to the runtime's significant digits (15 for double, 7 for float).
    LocalizedNumberFormatter doubleDigits;
    LocalizedNumberFormatter floatDigits;
    // The culture's integer format with group separators always on.
    LocalizedNumberFormatter n0;
};

namespace {

// The result is parsed again as a plain decimal, so it must hold no group separators and no local
// decimal sign; hence the root locale and grouping off.
LocalizedNumberFormatter SignificantDigits(int digits) {
    return NumberFormatter::with()
        .precision(Precision::maxSignificantDigits(digits))
        .roundingMode(UNUM_ROUND_HALFUP)
        .grouping(UNUM_GROUPING_OFF)
        .locale(icu::Locale::getRoot());
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

GameCulture::GameCulture() : GameCulture(kEnglish) {}

GameCulture::GameCulture(std::string_view name) : name_(name) {
    UErrorCode status = U_ZERO_ERROR;
    // The length is passed because a string_view need not end in a zero byte.
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    if (U_FAILURE(status)) {
        Log::error("Unknown number culture \"{}\"; using en-US", name);
        // ICU calls do nothing once the status holds a failure, so it is reset. name_ keeps the
        // name that was asked for; only the formatters fall back.
        status = U_ZERO_ERROR;
        locale = icu::Locale::getUS();
    }
    // ON_ALIGNED groups from 1000 up even in locales that normally leave four-digit numbers
    // ungrouped. Half-up in ICU moves ties away from zero, so -2.5 gives -3.
    formatters_ = std::make_shared<const Formatters>(Formatters{
        SignificantDigits(15),
        SignificantDigits(7),
        NumberFormatter::with()
            .precision(Precision::integer())
            .roundingMode(UNUM_ROUND_HALFUP)
            .grouping(UNUM_GROUPING_ON_ALIGNED)
            .sign(UNUM_SIGN_NEGATIVE)  // a value that rounds to zero shows no minus
            .locale(locale),
    });
}

const std::string& GameCulture::Name() const { return name_; }

std::optional<std::string_view> GameCulture::NameForLanguage(std::string_view language) {
    if (language == GameLanguage::kTurkish) return kTurkish;
    if (language == GameLanguage::kEnglish) return kEnglish;
    if (language == GameLanguage::kChineseSimplified) return kChinese;
    return std::nullopt;
}

// The match is exact and case-sensitive. On an unknown language the function returns before the
// assignment, so the object stays as it was.
bool GameCulture::SetFromLanguage(std::string_view language) {
    auto name = NameForLanguage(language);
    if (!name) return false;
    *this = GameCulture(*name);
    return true;
}

std::string GameCulture::FormatRounded(double value, bool singlePrecision) const {
    // Handled before ICU, which would print its own localized symbols for these values.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    UErrorCode status = U_ZERO_ERROR;
    const auto& digits = singlePrecision ? formatters_->floatDigits : formatters_->doubleDigits;
    // The first rounding can change the final integer: 2.4999999999999996 becomes 2.5 at 15 digits
    // and then 3, where rounding once would give 2. The float 16777216 becomes 16777220 at 7
    // digits.
    std::string decimal = digits.formatDouble(value, status).toDecimalNumber<std::string>(status);
    // Passing the decimal as text avoids a trip back through binary. One status runs through both
    // steps, and a failure in the first carries to the check below.
    icu::UnicodeString text = formatters_->n0.formatDecimal(decimal.c_str(), status).toString(status);
    if (U_FAILURE(status)) {
        Log::error("Number formatting failed in {}: {}", name_, u_errorName(status));
        return std::to_string(std::llround(value));
    }
    return ToUtf8(text);
}

std::string GameCulture::FormatN0(double value) const { return FormatRounded(value, false); }

std::string GameCulture::FormatN0(float value) const { return FormatRounded(static_cast<double>(value), true); }

// Skips the digit limit, so all digits of a large integer are kept.
std::string GameCulture::FormatN0(long long value) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = formatters_->n0.formatInt(value, status).toString(status);
    if (U_FAILURE(status)) {
        Log::error("Number formatting failed in {}: {}", name_, u_errorName(status));
        return std::to_string(value);
    }
    return ToUtf8(text);
}

std::string GameCulture::ToUpper(std::string_view text) const {
    // True when the name starts with "tr"; rfind with position 0 tests only the beginning.
    const bool turkish = name_.rfind("tr", 0) == 0;
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // Moves i past one character, or past an ill-formed sequence with c negative, so the loop
        // always advances.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {  // not UTF-8: keep the bytes as they are
            out.append(text.substr(start, i - start));
            continue;
        }
        // u_toupper knows no locale and would turn "i" into "I". The Turkish capital takes two
        // bytes in UTF-8, so the output can be longer than the input.
        UChar32 upper = (turkish && c == U'i') ? 0x0130 : u_toupper(c);
        char buffer[U8_MAX_LENGTH];
        int32_t n = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), n, upper);  // buffer holds any code point
        out.append(buffer, n);
    }
    return out;
}

}  // namespace nova
