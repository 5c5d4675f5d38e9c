/*
 * Typed text is kept only while active; BeginFrame drops the frame's results but not active_, so
 * typing continues until Submit, Cancel or End.
 */
#include "engine/input/TextInput.h"

namespace nova {

void TextInput::BeginFrame() {
    text_.clear();
    backspaces_ = 0;
    done_ = canceled_ = false;
}

void TextInput::Begin() { active_ = true; }

void TextInput::AddText(const std::string& utf8) {
    if (active_) text_ += utf8;
}

void TextInput::Submit() {
    if (!active_) return;
    done_ = true;
    active_ = false;
}

void TextInput::Cancel() {
    if (!active_) return;
    canceled_ = true;
    active_ = false;
}

}  // namespace nova
