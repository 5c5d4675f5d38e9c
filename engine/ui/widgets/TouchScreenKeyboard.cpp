/*
 * Holds the one current keyboard session and edits its text from typed characters and keys. Open
 * ends the previous session and starts platform text input; Finish sets the final status and stops
 * it. A finished session stays stored until the next Open, but Active no longer returns it and fed
 * input is ignored.
 */
#include "engine/ui/widgets/TouchScreenKeyboard.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/ui/text/Utf8.h"

#include <SDL.h>

namespace nova {

namespace {
std::shared_ptr<TouchScreenKeyboard>& Current() {
    static std::shared_ptr<TouchScreenKeyboard> k;
    return k;
}

// Goes through the input system when there is one, and straight to SDL otherwise.
void PlatformTextInput(bool on) {
    if (InputSystem* in = InputSystem::Current()) {
        if (on) in->BeginTextInput();
        else in->EndTextInput();
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: text arrives through FeedText only
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}
}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, KeyboardType type,
                                                               bool autocorrection, bool /*multiline*/,
                                                               bool /*secure*/, int characterLimit) {
    // Ended while still current, so that Finish stops the text input before the new session starts
    // it.
    if (auto& old = Current(); old && old->IsActive()) old->Finish(KeyboardStatus::LostFocus);
    auto k = std::make_shared<TouchScreenKeyboard>();
    k->text_ = text;
    k->type_ = type;
    k->autocorrection_ = autocorrection;
    k->characterLimit_ = characterLimit;
    Current() = k;
    PlatformTextInput(true);
    return k;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Active() {
    auto& k = Current();
    return k && k->IsActive() ? k : nullptr;
}

void TouchScreenKeyboard::Finish(KeyboardStatus status) {
    // The first final status stays: Close after Done changes nothing.
    if (!IsActive()) return;
    status_ = status;
    if (Current().get() == this) PlatformTextInput(false);
}

void TouchScreenKeyboard::Close() { Finish(KeyboardStatus::LostFocus); }

void TouchScreenKeyboard::FeedText(const std::string& utf8) {
    auto k = Active();
    if (!k) return;
    // The limit counts code points, and 0 or less means none. On a number pad with limit 3 and
    // text "12", feeding "a34" skips the a, adds 3 and stops at 4, giving "123".
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (cp < 0x20 && cp != '\t') continue;
        if (k->characterLimit_ > 0 && static_cast<int>(Utf8::Decode(k->text_).size()) >= k->characterLimit_) break;
        if (k->type_ == KeyboardType::NumberPad && (cp < '0' || cp > '9')) continue;
        Utf8::Append(k->text_, cp);
    }
}

void TouchScreenKeyboard::FeedKey(UiKey key) {
    auto k = Active();
    if (!k) return;
    switch (key) {
        case UiKey::Enter: k->Finish(KeyboardStatus::Done); break;
        // Cancelling keeps the typed text, so callers must check the status before using it.
        case UiKey::Escape: k->Finish(KeyboardStatus::Canceled); break;
        case UiKey::Backspace: {
            // Decoded so that Backspace removes a whole code point, not one byte of a longer UTF-8
            // sequence.
            std::u32string cps = Utf8::Decode(k->text_);
            if (!cps.empty()) cps.pop_back();
            k->text_ = Utf8::Encode(cps);
            break;
        }
    }
}

}  // namespace nova
