/*
 * Keeps one text's original font, size and best-fit maximum and puts them back before each change,
 * so that size increments do not add up; Capture has to see the text before anything re-fonts it.
 */
#include "menus/text/TextBaseline.h"

#include "engine/ui/widgets/Text.h"
#include "state/GameController.h"

namespace nova {

Text* TextBaseline::Get() const { return text_.Get(); }

// A repeat with the same text is ignored, as it may carry a changed size by now; a different text
// replaces the stored values.
void TextBaseline::Capture(Text* text) {
    if (!text || text_.Get() == text) return;
    text_ = text;
    font_ = text->FontName();
    size_ = text->FontSize();
    maxSize_ = text->ResizeTextMaxSize();
}

Text* TextBaseline::Restore() const {
    Text* t = text_.Get();
    if (!t) return nullptr;
    t->SetFont(font_);
    t->SetFontSize(size_);
    t->SetResizeTextMaxSize(maxSize_);
    return t;
}

void TextBaseline::DisplayTextAndChangeFont(const GameController& gc, const std::string& key,
                                            bool changeFontSize) const {
    if (Text* t = Restore()) gc.DisplayTextAndChangeFont(t, key, changeFontSize);
}

void TextBaseline::DisplayTextDirectlyAndChangeFont(const GameController& gc, const std::string& text,
                                                    bool changeFontSize) const {
    if (Text* t = Restore()) gc.DisplayTextDirectlyAndChangeFont(t, text, changeFontSize);
}

void TextBaseline::SetTextWithFont(const std::string& text, const std::string& font, int sizeIncrement) const {
    Text* t = Restore();
    if (!t) return;
    t->SetFont(font);
    // Counts from the captured size: 30 plus 7 gives 37 on the first call and on the tenth.
    t->SetFontSize(size_ + sizeIncrement);
    t->SetText(text);
}

}  // namespace nova
