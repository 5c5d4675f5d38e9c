#pragma once
// The on-screen keyboard: one at a time. On Android the system keyboard; on
// the desktop SDL text input, fed through UiSystem (typed text, Backspace,
// Enter = done, Escape = cancel). Callers poll status and text.
#include <memory>
#include <string>

namespace nova {

enum class UiKey;

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };
enum class KeyboardType { Default, ASCIICapable, NumberPad, EmailAddress };

class TouchScreenKeyboard {
public:
    static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text, KeyboardType type = KeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false,
                                                     bool secure = false, int characterLimit = 0);
    static bool IsSupported() { return true; }
    static std::shared_ptr<TouchScreenKeyboard> Active();
    static void FeedText(const std::string& utf8);
    static void FeedKey(UiKey key);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    KeyboardStatus Status() const { return status_; }
    bool IsActive() const { return status_ == KeyboardStatus::Visible; }
    KeyboardType Type() const { return type_; }
    bool Autocorrection() const { return autocorrection_; }
    int CharacterLimit() const { return characterLimit_; }
    // Closes without done or cancel (focus lost).
    void Close();

private:
    void Finish(KeyboardStatus status);

    std::string text_;
    KeyboardStatus status_ = KeyboardStatus::Visible;
    KeyboardType type_ = KeyboardType::Default;
    bool autocorrection_ = true;
    int characterLimit_ = 0;
};

}  // namespace nova
