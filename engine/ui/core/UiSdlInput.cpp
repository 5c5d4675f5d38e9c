/*
 * Translates SDL events into the UI's pointer, text and key calls and returns whether the event
 * was taken. Positions become pixels of screen_ with y upward before Pointer queues them, while
 * text and keys are passed on at once. mouseDown_ keeps the left button's state between events, so
 * motion without a press is left to others.
 */
#include "engine/ui/core/UiSystem.h"

#include <SDL.h>

namespace nova {

namespace {
// Finger ids are masked to 31 bits below and cannot be negative, so -1 never collides with one.
constexpr int MousePointer = -1;

// Window points to drawable pixels with the origin at the lower-left corner.
Vec2 ToScreen(Uint32 windowId, int x, int y, Vec2 screen) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    const float sx = ww > 0 ? screen.x / ww : 1.0f;
    const float sy = wh > 0 ? screen.y / wh : 1.0f;
    return {x * sx, screen.y - y * sy};
}
}  // namespace

bool UiSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report touches as mouse events; taking those would deliver one press
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p = ToScreen(e.button.windowID, e.button.x, e.button.y, screen_);
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(MousePointer, mouseDown_ ? PointerPhase::Down : PointerPhase::Up, p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            const Vec2 p = ToScreen(e.motion.windowID, e.motion.x, e.motion.y, screen_);
            Pointer(MousePointer, PointerPhase::Move, p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // SDL gives finger positions as fractions with y downward: 0.25 on a screen 800 high
            // becomes 600.
            Pointer(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, e.tfinger.x * screen_.x,
                    (1.0f - e.tfinger.y) * screen_.y);
            return true;
        }
        case SDL_TEXTINPUT:
            TextInput(e.text.text);
            return true;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER: Key(UiKey::Enter); return true;
                case SDLK_ESCAPE: Key(UiKey::Escape); return false;  // the back key may want it too
                case SDLK_BACKSPACE: Key(UiKey::Backspace); return true;
                default: return false;
            }
        default:
            return false;
    }
}

}  // namespace nova
