#pragma once
// Text typed into an input field: active between Begin and End; each frame
// collects the typed text, the backspaces, and whether Enter (done) or Escape
// (cancel) ended the typing.
#include <string>

namespace nova {

class TextInput {
public:
    void BeginFrame();
    void Begin();
    void End() { active_ = false; }
    bool IsActive() const { return active_; }

    void AddText(const std::string& utf8);
    void AddBackspace() { ++backspaces_; }
    void Submit();
    void Cancel();

    /// Text typed this frame (UTF-8).
    const std::string& Text() const { return text_; }
    int Backspaces() const { return backspaces_; }
    /// Enter ended the typing this frame.
    bool Done() const { return done_; }
    /// Escape or the back key ended the typing this frame.
    bool Canceled() const { return canceled_; }

private:
    bool active_ = false;
    std::string text_;
    int backspaces_ = 0;
    bool done_ = false, canceled_ = false;
};

}  // namespace nova
