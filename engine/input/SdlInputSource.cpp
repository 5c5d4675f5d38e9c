/*
 * Turns SDL's event queue into InputEvents appended to a caller's vector. Start brings up the
 * controller and sensor subsystems and opens an accelerometer; Poll then takes events one at a
 * time, shows each to the listener and passes it to Translate. Controllers are opened and closed
 * from inside Translate as their device events come through, so SDL keeps the handles and only
 * instance ids travel onward. Stop undoes Start and also runs from the destructor.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"

#include <SDL.h>

#include <algorithm>

namespace nova {

// Translate copies SDL's button and axis numbers straight into InputEvent::code, so the enums must
// be numbered as SDL's are; these spot checks stop the build if they drift apart.
static_assert(int(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(GamepadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(int(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(int(GamepadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY);

namespace {

// A finger id is unique only within its touch device, so the device id is mixed in. The
// multiplication spreads small finger ids over the 64 bits before the XOR, which makes a clash
// between two devices unlikely. It is unsigned because signed overflow is undefined.
std::int64_t FingerSource(SDL_TouchID touch, SDL_FingerID finger) {
    return std::int64_t(std::uint64_t(finger) * 0x9E3779B97F4A7C15ULL ^ std::uint64_t(touch));
}

InputEvent Pointer(InputEventType type, std::int64_t source, bool mouse, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.source = source;
    e.mouse = mouse;
    e.position = position;
    return e;
}

InputEvent Focus(bool has) {
    InputEvent e;
    e.type = InputEventType::Focus;
    e.down = has;
    return e;
}

}  // namespace

SdlInputSource::~SdlInputSource() { Stop(); }

void SdlInputSource::Start() {
    if (started_) return;
    // Set before the work, so a Start in which both subsystems fail still counts as started and is
    // not retried until Stop has run.
    started_ = true;
    // Android: the back button arrives as a key instead of closing the activity, and
    // the accelerometer is read as a sensor, not as a joystick.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // A subsystem that is already running stays out of initialised_, so Stop does not give up what
    // was started elsewhere.
    for (Uint32 flag : {Uint32(SDL_INIT_GAMECONTROLLER), Uint32(SDL_INIT_SENSOR)}) {
        if (SDL_WasInit(flag)) continue;
        if (SDL_InitSubSystem(flag) == 0)
            initialised_ |= flag;
        else
            Log::info("Input: SDL subsystem {:#x} unavailable: {}", flag, SDL_GetError());
    }
    OpenAccelerometer();
    // The desktop starts with text input on; it is switched on only for input fields.
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlInputSource::Stop() {
    if (!started_) return;
    // Closed before the subsystem quits, since quitting frees open sensors and would leave this
    // pointer dangling.
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    accelerometer_ = nullptr;
    accelerometerId_ = -1;
    if (initialised_) SDL_QuitSubSystem(initialised_);  // also closes the controllers
    initialised_ = 0;
    started_ = false;
}

// Opens the first accelerometer that will open, passing over those that fail. With none,
// accelerometerId_ stays -1, which matches no sensor, and Translate drops sensor updates.
void SdlInputSource::OpenAccelerometer() {
    if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            accelerometer_ = s;
            accelerometerId_ = SDL_SensorGetInstanceID(s);
            Log::info("Input: accelerometer '{}'", SDL_SensorGetName(s) ? SDL_SensorGetName(s) : "?");
            return;
        }
    }
}

// Asked again for each accelerometer sample, so turning the device takes effect with the next one.
// An unknown orientation counts as portrait.
ScreenOrientation SdlInputSource::Orientation() const {
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE: return ScreenOrientation::Landscape;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeFlipped;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitFlipped;
        default: return ScreenOrientation::Portrait;
    }
}

void SdlInputSource::OpenController(int deviceIndex, std::vector<InputEvent>& out) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning("Input: could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    InputEvent e;
    e.type = InputEventType::GamepadAdded;
    // The device index can shift as controllers come and go, so the event carries the instance id,
    // which the later axis, button and removal events use.
    e.source = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    const char* name = SDL_GameControllerName(pad);
    e.text = name ? name : "Game controller";
    Log::info("Input: game controller '{}' connected", e.text);
    out.push_back(std::move(e));
}

void SdlInputSource::CloseController(std::int64_t instanceId, std::vector<InputEvent>& out) {
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickID(instanceId)))
        SDL_GameControllerClose(pad);
    // Sent even when SDL no longer knows the instance, so the receiver can still drop the
    // controller.
    InputEvent e;
    e.type = InputEventType::GamepadRemoved;
    e.source = instanceId;
    out.push_back(e);
}

void SdlInputSource::Poll(const ScreenGeometry& screen, std::vector<InputEvent>& out,
                          const std::function<void(const SDL_Event&)>& listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The listener sees the raw event first, including kinds that Translate ignores.
        if (listener) listener(event);
        Translate(event, screen, out);
    }
}

void SdlInputSource::Translate(const SDL_Event& event, const ScreenGeometry& screen, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent e;
            e.type = InputEventType::Key;
            e.code = event.key.keysym.sym;
            e.down = event.type == SDL_KEYDOWN;
            e.repeat = event.key.repeat != 0;
            out.push_back(e);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEventType::Text;
            e.text = event.text.text;
            out.push_back(std::move(e));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes up mouse events from touches, marked SDL_TOUCH_MOUSEID. They are
            // dropped because the finger cases below report the same touch, which would otherwise
            // count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                                     : InputEventType::PointerUp,
                                  kMouseSource, true, screen.MouseToPixels(float(event.button.x), float(event.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent with or without a button held; TouchTracker::Move ignores a source that is not
            // down.
            out.push_back(Pointer(InputEventType::PointerMove, kMouseSource, true,
                                  screen.MouseToPixels(float(event.motion.x), float(event.motion.y))));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            InputEvent e;
            e.type = InputEventType::Scroll;
            // Under flipped scrolling SDL reports both wheel values with the opposite sign; this
            // turns them back.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.vector = Vec3(event.wheel.preciseX * flip, event.wheel.preciseY * flip, 0.0f);
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches SDL made up from the mouse
            InputEventType type = event.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                                  : event.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
            out.push_back(Pointer(type, FingerSource(event.tfinger.touchId, event.tfinger.fingerId), false,
                                  screen.NormalizedTouchToPixels(event.tfinger.x, event.tfinger.y)));
            break;
        }
        // The same field has two meanings: `which` is a device index for an added controller, but
        // an instance id for a removed one.
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which, out); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which, out); break;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= int(GamepadAxis::Count)) break;
            InputEvent e;
            e.type = InputEventType::GamepadAxis;
            e.source = event.caxis.which;
            e.code = event.caxis.axis;
            // SDL's range is -32768 to 32767. Dividing by 32767 makes full right exactly 1, and
            // the clamp pulls the other end, about -1.00003, back to -1.
            float v = std::clamp(float(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // A stick pushed fully up arrives as -32768 and leaves as +1; horizontal axes and
            // triggers keep their sign.
            bool vertical = e.code == SDL_CONTROLLER_AXIS_LEFTY || e.code == SDL_CONTROLLER_AXIS_RIGHTY;
            e.value = vertical ? -v : v;  // SDL's sticks read down as positive
            out.push_back(e);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.cbutton.button >= int(GamepadButton::Count)) break;
            InputEvent e;
            e.type = InputEventType::GamepadButton;
            e.source = event.cbutton.which;
            e.code = event.cbutton.button;
            e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
            out.push_back(e);
            break;
        }
        case SDL_SENSORUPDATE: {
            if (event.sensor.which != accelerometerId_) break;
            InputEvent e;
            e.type = InputEventType::Acceleration;
            e.vector = TiltSource::FromSensor(Vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]),
                                              Orientation());
            out.push_back(e);
            break;
        }
        // One switch away from the app can bring both a window focus loss and a background event,
        // so the receiver must accept the same focus state twice in a row.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Focus(true));
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Focus(false));
            break;
        case SDL_APP_WILLENTERBACKGROUND: out.push_back(Focus(false)); break;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(Focus(true)); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: {
            InputEvent e;
            e.type = InputEventType::Quit;
            out.push_back(e);
            break;
        }
        default: break;
    }
}

}  // namespace nova
