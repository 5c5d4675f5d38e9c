/*
 * Mirrors the text of an on-screen keyboard into the field while it is focused. ActivateInputField
 * opens the keyboard, Update polls its text and status, and each way of finishing ends in EndEdit,
 * which reports once focus is gone.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/Reflector.h"
#include "engine/ui/text/Utf8.h"
#include "engine/ui/widgets/Text.h"

namespace nova {

template <>
struct EnumNames<KeyboardType> {
    static std::span<const char* const> Get() {
        static constexpr const char* n[] = {"Default", "ASCIICapable", "NumberPad", "EmailAddress"};
        return n;
    }
};

void InputField::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r("text", text_);
    r("textComponent", textComponent);
    r("placeholder", placeholder);
    r("characterLimit", characterLimit);
    r("keyboardType", keyboardType);
    r("onValueChanged", onValueChanged.persistentCalls);
    r("onEndEdit", onEndEdit.persistentCalls);
}

void InputField::SetText(const std::string& t) {
    std::string v = t;
    if (characterLimit > 0) {
        auto cps = Utf8::Decode(v);
        // Cut by code points, not bytes, so a multi-byte character is never split: limit 2 turns
        // "éab" into "éa", three bytes long.
        if (static_cast<int>(cps.size()) > characterLimit) v = Utf8::Encode(cps.substr(0, characterLimit));
    }
    text_ = v;
    // Without this, the next Update would see the keyboard's older text as new typing and undo the
    // change.
    if (keyboard_ && focused_) keyboard_->SetText(text_);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(focused_ ? text_ + "|" : text_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (focused_) return;
    focused_ = true;
    // Taken once per activation, so a cancel also discards any SetText made while focused.
    original_ = text_;
    keyboard_ = TouchScreenKeyboard::Open(text_, keyboardType, false, false, false, characterLimit);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (keyboard_) keyboard_->Close();
    EndEdit();
}

void InputField::EndEdit() {
    focused_ = false;
    keyboard_.reset();
    Refresh();
    // Comes last, so a listener finds the field unfocused and may activate it again.
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_ || !keyboard_) return;
    // Text is read before the status, so the last characters typed are kept when the keyboard
    // reports Done in the same frame.
    if (keyboard_->Text() != text_) {
        text_ = keyboard_->Text();
        Refresh();
        onValueChanged.Invoke(text_);
    }
    switch (keyboard_->Status()) {
        case KeyboardStatus::Visible: break;
        case KeyboardStatus::Canceled:
            // Listeners have already seen the typed text, so they are told of its return before
            // onEndEdit; EndEdit refreshes the display.
            if (text_ != original_) {
                text_ = original_;
                onValueChanged.Invoke(text_);
            }
            EndEdit();
            break;
        case KeyboardStatus::Done:
        case KeyboardStatus::LostFocus: EndEdit(); break;
    }
}

}  // namespace nova
