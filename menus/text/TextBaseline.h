#pragma once
// A text's authored font, font size and best-fit maximum, remembered the first
// time it is re-fonted, so the language's font-size increment is always
// applied to the authored values. Without this a text that is re-fonted each
// time its screen opens grows by the increment every time.
#include "engine/core/Object.h"

#include <string>

namespace nova {

class GameController;
class Text;

class TextBaseline {
public:
    TextBaseline() = default;
    explicit TextBaseline(Text* text) { Capture(text); }

    // Remembers the text's current values (only the first time for the same text).
    void Capture(Text* text);
    // Puts the remembered values back; returns the text (null when gone).
    Text* Restore() const;
    Text* Get() const;
    int BaseFontSize() const { return size_; }

    // Restore, then the localized text of `key` with the current font (and
    // the size increment when changeFontSize).
    void DisplayTextAndChangeFont(const GameController& gc, const std::string& key, bool changeFontSize) const;
    // Restore, then `text` as is with the current font.
    void DisplayTextDirectlyAndChangeFont(const GameController& gc, const std::string& text,
                                          bool changeFontSize) const;
    // Restore, then the given font and the authored size plus `sizeIncrement`.
    void SetTextWithFont(const std::string& text, const std::string& font, int sizeIncrement) const;

private:
    Ref<Text> text_;
    std::string font_;
    int size_ = 0;
    int maxSize_ = 0;
};

}  // namespace nova
