#pragma once
// Single-line text entry. A click opens the on-screen keyboard with the
// current text; what is typed shows at once, Enter (done) keeps it, Escape
// (cancel) restores the text from before. onEndEdit reports either way. The
// placeholder shows while the text is empty.
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/TouchScreenKeyboard.h"

#include <memory>
#include <string>

namespace nova {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    KeyboardType keyboardType = KeyboardType::Default;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    void Reflect(Reflector& r) override;
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& t);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    const std::shared_ptr<TouchScreenKeyboard>& Keyboard() const { return keyboard_; }

    void OnPointerClick(PointerEventData& e) override;

private:
    void Refresh();
    void EndEdit();

    std::string text_;
    std::string original_;
    bool focused_ = false;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
};

}  // namespace nova
