/*
 * Turns markup into runs of decoded text that each carry one style. Tokenize cuts the source into
 * text and tag tokens, Pair marks the tags without a partner as literal, and Parse walks the
 * result with a stack of styles. Tokens only view the source string, so it must outlive them; the
 * finished spans own their text. Pair has to run before the walk, because the walk pops a style
 * for each close tag that is not literal.
 */
#include "engine/ui/text/RichText.h"

#include "engine/ui/text/Utf8.h"

#include <cctype>

namespace nova {

namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind kind = TagKind::Bold;
    std::string_view raw;  // source bytes (for literal fallback and for text)
    Color color;
    int size = 0;
    bool literal = false;  // a tag that did not pair up
};

// Returns -1 for a character that is not a hex digit, which ParseColor takes as a malformed
// colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters: std::tolower is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Removes one pair of matching quotes. The length test keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseSize(std::string_view v) {
    v = Unquote(v);
    // Six digits at most keep n at or below 999999, so the sum below cannot overflow before the
    // range check.
    if (v.empty() || v.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > RichText::MaxTagSize) return std::nullopt;
    return n;
}

// Reads one tag starting at text[pos] == '<'. Returns false when it is not a
// tag this markup knows, in which case the '<' is ordinary text.
bool ReadTag(std::string_view text, size_t pos, Token& tok, size_t& end) {
    const size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    // Leaves an inner tag to be found later. In "a < b <b>" the first '<' reaches the final '>',
    // but its body holds another '<', so it is text and the scan goes on to "<b>".
    if (body.find('<') != std::string_view::npos) return false;
    tok.raw = text.substr(pos, close - pos + 1);
    end = close + 1;
    // Names are compared whole, without trimming, so "</b >" and "< b>" are ordinary text.
    if (!body.empty() && body.front() == '/') {
        std::string_view name = body.substr(1);
        tok.type = Token::Type::Close;
        if (EqualsIgnoreCase(name, "b")) tok.kind = TagKind::Bold;
        else if (EqualsIgnoreCase(name, "color")) tok.kind = TagKind::Color;
        else if (EqualsIgnoreCase(name, "size")) tok.kind = TagKind::Size;
        else return false;
        return true;
    }
    tok.type = Token::Type::Open;
    if (EqualsIgnoreCase(body, "b")) {
        tok.kind = TagKind::Bold;
        return true;
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = body.substr(0, eq);
    std::string_view value = body.substr(eq + 1);
    if (EqualsIgnoreCase(name, "color")) {
        auto c = RichText::ParseColor(Unquote(value));
        if (!c) return false;
        tok.kind = TagKind::Color;
        tok.color = *c;
        return true;
    }
    if (EqualsIgnoreCase(name, "size")) {
        auto s = ParseSize(value);
        if (!s) return false;
        tok.kind = TagKind::Size;
        tok.size = *s;
        return true;
    }
    return false;
}

// Splits the source without losing a byte: joining the raw views in order gives the input back.
// "a<b>c" becomes text "a", an open tag and text "c".
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    size_t i = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) {
            Token t;
            t.raw = text.substr(textStart, upTo - textStart);
            tokens.push_back(t);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Token tag;
        size_t end = 0;
        if (!ReadTag(text, i, tag, end)) {
            // Only the '<' is stepped over and textStart stays put, so a rejected tag joins the
            // surrounding text run.
            ++i;
            continue;
        }
        flushText(i);
        tokens.push_back(tag);
        i = end;
        textStart = end;
    }
    flushText(text.size());
    return tokens;
}

// Pairs open and close tags; whatever does not pair becomes literal text.
void Pair(std::vector<Token>& tokens) {
    // Indices of the tags still open, innermost last. In "<b><size=20>x</b></size>" the "</b>"
    // meets the open size and turns literal, "</size>" then closes the size, and "<b>" is left
    // over and turns literal too. The result is "<b>" in the base style and "x</b>" at size 20.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            if (!open.empty() && tokens[open.back()].kind == t.kind) open.pop_back();
            else t.literal = true;
        }
    }
    for (size_t i : open) tokens[i].literal = true;
}

// The style in force at one nesting depth. Its defaults mean that the text's own colour and size
// apply.
struct Style {
    bool hasColor = false;
    Color color;
    int size = 0;
    bool bold = false;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" yields 255, 128, 0,
        // 255.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size() / 2; ++k) {
            const int hi = HexDigit(hex[2 * k]);
            const int lo = HexDigit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k] = hi * 16 + lo;
        }
        return Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},            {"green", {0, 128 / 255.0f, 0, 1}},
        {"blue", {0, 0, 1, 1}},           {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& n : names)
        if (EqualsIgnoreCase(v, n.name)) return n.color;
    return std::nullopt;
}

std::vector<TextSpan> RichText::Parse(std::string_view markup) {
    std::vector<Token> tokens = Tokenize(markup);
    Pair(tokens);

    std::vector<TextSpan> spans;
    // The base style at the bottom is never popped, because Pair leaves as many closes as opens,
    // properly nested. back() is therefore valid throughout.
    std::vector<Style> stack{Style{}};
    auto append = [&](std::string_view raw) {
        if (raw.empty()) return;
        const Style& s = stack.back();
        TextSpan span;
        span.hasColor = s.hasColor;
        span.color = s.color;
        span.size = s.size;
        span.bold = s.bold;
        // Merges neighbours of equal style, so "a<b></b>c" gives the single span "ac". Decoding
        // piece by piece is sound since '<' and '>' cannot occur inside a multi-byte UTF-8
        // sequence.
        if (!spans.empty() && spans.back().SameStyle(span)) {
            spans.back().text += Utf8::Decode(raw);
        } else {
            span.text = Utf8::Decode(raw);
            spans.push_back(std::move(span));
        }
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || t.literal) {
            append(t.raw);
        } else if (t.type == Token::Type::Open) {
            // Starts from a copy of the enclosing style, so a nested tag changes one property and
            // inherits the rest.
            Style s = stack.back();
            if (t.kind == TagKind::Bold) s.bold = true;
            if (t.kind == TagKind::Color) {
                s.hasColor = true;
                s.color = t.color;
            }
            if (t.kind == TagKind::Size) s.size = t.size;
            stack.push_back(s);
        } else {
            stack.pop_back();
        }
    }
    return spans;
}

// Goes through Parse so that literal tags survive here exactly as they do on screen.
std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (const TextSpan& s : Parse(markup)) out += Utf8::Encode(s.text);
    return out;
}

}  // namespace nova
