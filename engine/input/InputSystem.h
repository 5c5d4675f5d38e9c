#pragma once
// Input for the game and the UI: touches (the desktop mouse counts as one),
// keys, game controllers, device tilt, named virtual axes, the back key, text
// for input fields, focus changes and quit requests. At the platform stage of
// every frame it forgets last frame's edges, then applies the events that
// arrived since: from SDL's queue when SDL video is running (or when asked), and
// those injected by tests and the autoplay bot. Positions are pixels with the
// origin at the bottom left.
#include "engine/core/EngineSystem.h"
#include "engine/input/Gamepads.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyState.h"
#include "engine/input/ScreenGeometry.h"
#include "engine/input/SdlInputSource.h"
#include "engine/input/TextInput.h"
#include "engine/input/TiltSource.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualInput.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace nova {

enum class InputEventSource {
    Auto,          // SDL's queue while SDL video is initialised, injected events always
    Sdl,           // SDL's queue (the caller has initialised at least SDL's event subsystem)
    InjectedOnly,  // headless runs and tests
};

class InputSystem : public EngineSystem {
public:
    InputSystem() = default;
    ~InputSystem() override;

    /// Runs before every other system at the platform stage.
    int Priority() const override { return -1000; }
    void PlatformEvents() override;

    /// The input system of the running engine, or null.
    static InputSystem* Current();

    // Set-up.
    void SetEventSource(InputEventSource source) { source_ = source; }
    /// Screen size for coordinate conversion; replaced every frame when a window is attached.
    void SetScreenGeometry(const ScreenGeometry& size) { screen_ = size; }
    const ScreenGeometry& Screen() const { return screen_; }
    void SetWindow(SDL_Window* window) { window_ = window; }
    /// The left mouse button acts as a finger (default on).
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    /// Every SDL event drained here also goes to the listeners (window, UI).
    void AddSdlEventListener(std::function<void(const SDL_Event&)> listener);

    // Keys (SDL key codes).
    bool GetKey(KeyCode key) const { return keys_.IsHeld(key); }
    bool GetKeyDown(KeyCode key) const { return keys_.WasPressed(key); }
    bool GetKeyUp(KeyCode key) const { return keys_.WasReleased(key); }
    /// Escape or the Android back key went down this frame; once per press
    /// (held-key repeats do not count). Not while an input field takes text.
    bool BackKeyPressed() const { return backPressed_; }
    static bool IsBackKey(KeyCode key);

    // Touches and pointer events.
    const std::vector<Touch>& Touches() const { return touches_.Touches(); }
    int TouchCount() const { return int(touches_.Touches().size()); }
    const std::vector<PointerEvent>& PointerEvents() const { return touches_.PointerEvents(); }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 ScrollDelta() const { return scroll_; }

    // Game controllers.
    const Gamepads& Pads() const { return pads_; }

    // Tilt: the direction of gravity in g, screen-aligned (see TiltSource).
    Vec3 Acceleration() const { return tilt_.Acceleration(); }
    const TiltSource& Tilt() const { return tilt_; }

    // Named virtual axes.
    VirtualInput& Axes() { return axes_; }
    const VirtualInput& Axes() const { return axes_; }
    float GetAxis(std::string_view name) const { return axes_.GetAxis(name); }
    void SetVirtualAxis(const std::string& name, float value) { axes_.SetAxis(name, value); }

    // Text for an input field: Begin shows the on-screen keyboard where there is one.
    void BeginTextInput();
    void EndTextInput();
    const TextInput& Text() const { return text_; }

    // Focus and quitting.
    bool HasFocus() const { return focused_; }
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Injection (tests, the autoplay bot). Applied at the next platform stage.
    void Inject(InputEvent event);
    /// A finger; x, y in pixels from the bottom left. Cancel ends it without a release.
    void InjectTouch(std::int64_t id, PointerEventPhase phase, float x, float y);
    /// The left mouse button (a touch while mouse-as-touch is on).
    void InjectMouseButton(bool down, float x, float y);
    void InjectMouseMove(float x, float y);
    void InjectKey(KeyCode key, bool down, bool repeat = false);
    /// Key down then up, applied in the same frame.
    void InjectKeyTap(KeyCode key);
    void InjectText(const std::string& utf8);
    void InjectGamepadAdded(std::int64_t id, const std::string& name = "Test controller");
    void InjectGamepadRemoved(std::int64_t id);
    void InjectGamepadAxis(std::int64_t id, GamepadAxis axis, float value);
    void InjectGamepadButton(std::int64_t id, GamepadButton button, bool down);
    /// A sensor reading (screen-aligned, in g).
    void InjectAcceleration(Vec3 gravity);
    void InjectFocus(bool hasFocus);
    void InjectQuit();

private:
    bool UsesSdl() const;
    void BeginFrame();
    void Apply(const InputEvent& e);
    void ApplyKey(const InputEvent& e);
    void ApplyPointer(const InputEvent& e);
    void ApplyFocus(bool hasFocus);
    void UpdateScreenFromWindow();
    void UpdateTiltStandIn();

    InputEventSource source_ = InputEventSource::Auto;
    ScreenGeometry screen_;
    SDL_Window* window_ = nullptr;
    bool mouseAsTouch_ = true;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    SdlInputSource sdl_;
    std::vector<InputEvent> pending_, frameEvents_;

    KeyState keys_;
    TouchTracker touches_;
    Gamepads pads_;
    TiltSource tilt_;
    VirtualInput axes_;
    TextInput text_;
    Vec2 mousePosition_{0.0f};
    Vec2 scroll_{0.0f};
    bool backPressed_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
};

}  // namespace nova
