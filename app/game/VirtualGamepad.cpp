/*
 * Turns text lines from a named pipe into button states of an SDL virtual joystick. Open has to
 * succeed first: it checks and opens the pipe, attaches the device, gives it a mapping if SDL has
 * none, and keeps a joystick handle. Each Poll then drains the pipe into a buffer, cuts off the
 * complete lines and passes them to Apply, which sets the buttons. The destructor also cleans up
 * after an Open that stopped halfway.
 */
#include "app/game/VirtualGamepad.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nova {

namespace {
constexpr std::size_t kLongestLine = 64;

// A mapping of the virtual device's buttons and axes in SDL's own order.
std::string MappingFor(SDL_JoystickGUID guid) {
    // 32 hex digits and the terminating zero.
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    std::string m = std::string(text) + ",Nova test controller,";
    // Button and axis numbers equal SDL's enum values, so the entries read like "a:b0," and
    // "leftx:a0,"; Apply relies on this when it passes the enum value as the button index.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
            m += std::string(name) + ":b" + std::to_string(b) + ",";
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
            m += std::string(name) + ":a" + std::to_string(a) + ",";
    return m;
}
}  // namespace

VirtualGamepad::~VirtualGamepad() {
    if (fd_ >= 0) ::close(fd_);
    if (joystick_) SDL_JoystickClose(joystick_);
    // The index is set only once the device is attached, so it also tells whether the subsystem is
    // still held; the handle is closed before its device goes.
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    if (deviceIndex_ >= 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool VirtualGamepad::Open(const std::string& pipe) {
    struct stat st {};
    if (::stat(pipe.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) {
        Log::error("--virtual-gamepad: '{}' is not a named pipe (make one with mkfifo)", pipe);
        return false;
    }
    // Without O_NONBLOCK this open would wait for a writer, and the reads in Poll would stall the
    // frame.
    fd_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        Log::error("--virtual-gamepad: cannot open '{}': {}", pipe, std::strerror(errno));
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error("--virtual-gamepad: no controller support in SDL: {}", SDL_GetError());
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Nova test controller";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) {
        Log::error("--virtual-gamepad: SDL could not attach a virtual controller: {}", SDL_GetError());
        // Given back here because the destructor does so only for a valid device index.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return false;
    }
    if (!SDL_IsGameController(deviceIndex_))
        SDL_GameControllerAddMapping(MappingFor(SDL_JoystickGetDeviceGUID(deviceIndex_)).c_str());
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        Log::error("--virtual-gamepad: cannot open the virtual controller: {}", SDL_GetError());
        return false;
    }
    Log::info("--virtual-gamepad: controller attached, reading '{}'", pipe);
    return true;
}

void VirtualGamepad::Poll() {
    if (fd_ < 0 || !joystick_) return;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;  // nothing more now (or no writer)
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // A partial line stays for the next call: "press a\nrele" applies the press and keeps "rele".
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        Apply(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
    // Checked after the complete lines are gone, so only an unfinished line counts, and the buffer
    // cannot grow from call to call.
    if (pending_.size() > kLongestLine) {
        Log::warning("--virtual-gamepad: a line longer than {} characters is dropped", kLongestLine);
        pending_.clear();
    }
}

void VirtualGamepad::Apply(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    std::string name = space == std::string::npos ? std::string() : line.substr(space + 1);
    // Only the button name ignores case: "press A" works, "Press a" is rejected below.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if ((verb != "press" && verb != "release") || button == SDL_CONTROLLER_BUTTON_INVALID) {
        Log::warning("--virtual-gamepad: '{}' is not \"press BUTTON\" or \"release BUTTON\"", line);
        return;
    }
    const bool down = verb == "press";
    // Counts accepted press commands, including a repeat for a button already held.
    if (down) ++presses_;
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace nova
