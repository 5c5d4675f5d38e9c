/*
 * Gathers input once per frame and turns it into key, touch, gamepad, text and tilt state.
 * PlatformEvents clears the per-frame state, takes the injected events, polls SDL if it is in use,
 * and applies the whole list in order. Injected events use the same InputEvent path as real ones,
 * so both get the same handling. Active text input and window focus change how keys are treated.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kStickDeadZone = 0.15f;  // share of the stick's travel ignored by the tilt stand-in
}  // namespace

InputSystem::~InputSystem() {
    if (text_.IsActive() && sdl_.IsStarted()) SDL_StopTextInput();
}

// Null when no engine exists, so callers must check.
InputSystem* InputSystem::Current() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::AddSdlEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

// SDLK_AC_BACK is what the Android back button sends, so Escape on a desktop keyboard acts the
// same.
bool InputSystem::IsBackKey(KeyCode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

bool InputSystem::UsesSdl() const {
    switch (source_) {
        case InputEventSource::Sdl: return true;
        case InputEventSource::InjectedOnly: return false;
        // Auto follows whether SDL's video subsystem has been initialised, asked anew on each
        // call, so a run without a window uses injected events alone.
        case InputEventSource::Auto: return SDL_WasInit(SDL_INIT_VIDEO) != 0;
    }
    return false;
}

void InputSystem::PlatformEvents() {
    BeginFrame();
    // Taking the pending list before anything is applied means an event injected during this call,
    // for example by a listener, waits for the next frame.
    frameEvents_.swap(pending_);
    pending_.clear();
    if (UsesSdl()) {
        if (!sdl_.IsStarted()) sdl_.Start();
        // Refreshed before polling, because Poll is handed the screen geometry along with the
        // event list.
        UpdateScreenFromWindow();
        sdl_.Poll(screen_, frameEvents_, [this](const SDL_Event& e) {
            for (auto& l : listeners_) l(e);
        });
    }
    for (const InputEvent& e : frameEvents_) Apply(e);
    frameEvents_.clear();
    // Runs last so that it sees this frame's keys, stick and any sensor reading.
    UpdateTiltStandIn();
}

void InputSystem::BeginFrame() {
    keys_.BeginFrame();
    touches_.BeginFrame();
    pads_.BeginFrame();
    text_.BeginFrame();
    scroll_ = Vec2(0.0f);
    backPressed_ = false;
}

void InputSystem::UpdateScreenFromWindow() {
    if (!window_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window without a size keeps the previous geometry.
    if (w <= 0 || h <= 0) return;
    // The drawable can be larger than the window on high-density displays, such as 1600x1200 for
    // an 800x600 window; without a drawable size the two are taken as equal.
    if (pw <= 0 || ph <= 0) pw = w, ph = h;
    screen_ = ScreenGeometry{w, h, pw, ph};
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Key: ApplyKey(e); break;
        case InputEventType::Text: text_.AddText(e.text); break;
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel: ApplyPointer(e); break;
        // Several scroll events in one frame add up; BeginFrame resets the sum.
        case InputEventType::Scroll: scroll_ += Vec2(e.vector.x, e.vector.y); break;
        case InputEventType::GamepadAdded: pads_.Add(e.source, e.text); break;
        case InputEventType::GamepadRemoved: pads_.Remove(e.source); break;
        // The code is cast unchecked here, and SetAxis and SetButton drop values outside their
        // range.
        case InputEventType::GamepadAxis: pads_.SetAxis(e.source, GamepadAxis(e.code), e.value); break;
        case InputEventType::GamepadButton: pads_.SetButton(e.source, GamepadButton(e.code), e.down); break;
        case InputEventType::Acceleration: tilt_.SetSensorReading(e.vector); break;
        case InputEventType::Focus: ApplyFocus(e.down); break;
        // BeginFrame does not clear this, so a quit request lasts beyond its frame.
        case InputEventType::Quit: quitRequested_ = true; break;
    }
}

void InputSystem::ApplyKey(const InputEvent& e) {
    // Releases are handled before the text input test, so a key held since before typing began is
    // still let go.
    if (!e.down) {
        keys_.Release(e.code);
        return;
    }
    // A repeat never reaches Press and never counts as new, so holding Enter or the back key acts
    // once.
    bool newPress = !e.repeat && keys_.Press(e.code);
    if (text_.IsActive()) {
        if (e.code == SDLK_BACKSPACE) {
            text_.AddBackspace();  // repeats delete further
        } else if (newPress && (e.code == SDLK_RETURN || e.code == SDLK_KP_ENTER)) {
            text_.Submit();
            if (sdl_.IsStarted()) SDL_StopTextInput();
        } else if (newPress && IsBackKey(e.code)) {
            text_.Cancel();  // the back key closes the keyboard, not the game
            if (sdl_.IsStarted()) SDL_StopTextInput();
        }
        // While text is being entered, no key gets as far as setting backPressed_.
        return;
    }
    if (newPress && IsBackKey(e.code)) backPressed_ = true;
}

void InputSystem::ApplyPointer(const InputEvent& e) {
    // The mouse position is tracked even when the mouse does not act as a touch.
    if (e.mouse) {
        mousePosition_ = e.position;
        if (!mouseAsTouch_) return;
    }
    // Every mouse event shares one fixed source id, so its down, move and up belong to the same
    // touch.
    std::int64_t source = e.mouse ? SdlInputSource::kMouseSource : e.source;
    switch (e.type) {
        case InputEventType::PointerDown: touches_.Down(source, e.mouse, e.position); break;
        case InputEventType::PointerMove: touches_.Move(source, e.position); break;
        case InputEventType::PointerUp: touches_.Up(source, e.position, false); break;
        case InputEventType::PointerCancel: touches_.Up(source, e.position, true); break;
        default: break;
    }
}

void InputSystem::ApplyFocus(bool hasFocus) {
    // Repeated reports of the same state are dropped, so the engine is told only of changes.
    if (hasFocus == focused_) return;
    focused_ = hasFocus;
    if (!hasFocus) {
        // Releases that happen while another window has focus never reach us.
        keys_.ReleaseAll();
        touches_.CancelAll();
    }
    if (Engine* engine = Engine::TryGet()) engine->SetApplicationFocus(hasFocus);
}

void InputSystem::UpdateTiltStandIn() {
    // Once a real sensor has reported, keys and stick no longer drive the tilt.
    if (tilt_.HasSensor()) return;
    float keys = 0.0f;
    // Typing the letters a or d must not steer.
    if (!text_.IsActive()) {
        if (keys_.IsHeld(SDLK_LEFT) || keys_.IsHeld(SDLK_a)) keys -= 1.0f;
        if (keys_.IsHeld(SDLK_RIGHT) || keys_.IsHeld(SDLK_d)) keys += 1.0f;
    }
    float stick = pads_.Axis(GamepadAxis::LeftX, 0);
    float magnitude = std::abs(stick);
    // Rescales the rest of the travel so that the output starts at 0 at the edge of the dead zone
    // and still reaches 1: a stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and -0.575 gives
    // -0.5.
    stick = magnitude <= kStickDeadZone ? 0.0f
                                        : std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), stick);
    // Keys override the stick, but left and right held together cancel to 0 and let the stick
    // through.
    tilt_.SetStandIn(keys != 0.0f ? keys : stick);
}

void InputSystem::BeginTextInput() {
    text_.Begin();
    // UsesSdl covers a call made before the first PlatformEvents has started the SDL source.
    if (sdl_.IsStarted() || UsesSdl()) SDL_StartTextInput();
}

void InputSystem::EndTextInput() {
    text_.End();
    if (sdl_.IsStarted()) SDL_StopTextInput();
}

// Queues the event for the next PlatformEvents call; nothing changes until then. The other Inject
// methods build an event and end up here.
void InputSystem::Inject(InputEvent event) { pending_.push_back(std::move(event)); }

// Coordinates are pixels from the bottom left, as in InputEvent, and the id ties the phases of one
// finger together.
void InputSystem::InjectTouch(std::int64_t id, PointerEventPhase phase, float x, float y) {
    InputEvent e;
    switch (phase) {
        case PointerEventPhase::Down: e.type = InputEventType::PointerDown; break;
        case PointerEventPhase::Move: e.type = InputEventType::PointerMove; break;
        case PointerEventPhase::Up: e.type = InputEventType::PointerUp; break;
        case PointerEventPhase::Cancel: e.type = InputEventType::PointerCancel; break;
    }
    e.source = id;
    e.position = Vec2(x, y);
    Inject(std::move(e));
}

void InputSystem::InjectMouseButton(bool down, float x, float y) {
    InputEvent e;
    e.type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
    e.mouse = true;
    e.position = Vec2(x, y);
    Inject(std::move(e));
}

// Without mouseAsTouch_ this only moves the stored mouse position.
void InputSystem::InjectMouseMove(float x, float y) {
    InputEvent e;
    e.type = InputEventType::PointerMove;
    e.mouse = true;
    e.position = Vec2(x, y);
    Inject(std::move(e));
}

void InputSystem::InjectKey(KeyCode key, bool down, bool repeat) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.code = key;
    e.down = down;
    e.repeat = repeat;
    Inject(std::move(e));
}

// Both events land in the same frame, so the key is no longer held once that frame's events are
// applied.
void InputSystem::InjectKeyTap(KeyCode key) {
    InjectKey(key, true);
    InjectKey(key, false);
}

void InputSystem::InjectText(const std::string& utf8) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = utf8;
    Inject(std::move(e));
}

void InputSystem::InjectGamepadAdded(std::int64_t id, const std::string& name) {
    InputEvent e;
    e.type = InputEventType::GamepadAdded;
    e.source = id;
    e.text = name;
    Inject(std::move(e));
}

void InputSystem::InjectGamepadRemoved(std::int64_t id) {
    InputEvent e;
    e.type = InputEventType::GamepadRemoved;
    e.source = id;
    Inject(std::move(e));
}

void InputSystem::InjectGamepadAxis(std::int64_t id, GamepadAxis axis, float value) {
    InputEvent e;
    e.type = InputEventType::GamepadAxis;
    e.source = id;
    e.code = int(axis);
    e.value = value;
    Inject(std::move(e));
}

void InputSystem::InjectGamepadButton(std::int64_t id, GamepadButton button, bool down) {
    InputEvent e;
    e.type = InputEventType::GamepadButton;
    e.source = id;
    e.code = int(button);
    e.down = down;
    Inject(std::move(e));
}

void InputSystem::InjectAcceleration(Vec3 gravity) {
    InputEvent e;
    e.type = InputEventType::Acceleration;
    e.vector = gravity;
    Inject(std::move(e));
}

void InputSystem::InjectFocus(bool hasFocus) {
    InputEvent e;
    e.type = InputEventType::Focus;
    e.down = hasFocus;
    Inject(std::move(e));
}

void InputSystem::InjectQuit() {
    InputEvent e;
    e.type = InputEventType::Quit;
    Inject(std::move(e));
}

}  // namespace nova
