#pragma once
// A test controller for window runs: SDL's virtual joystick, attached as a
// game controller, whose buttons follow commands read from a named pipe
// ("press A", "release rightshoulder"; one per line). SDL then reports its
// buttons as it would a plugged-in controller's, so the game reads them
// through its usual controller path. For scripts that drive the game under
// Xvfb, where no real controller can be plugged in.
#include <string>

struct _SDL_Joystick;

namespace nova {

class VirtualGamepad {
public:
    VirtualGamepad() = default;
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Attaches the controller and opens the pipe (without waiting for a
    // writer). False, with the reason logged, when either fails.
    bool Open(const std::string& pipe);
    // Applies the commands that arrived since the last call.
    void Poll();

    int Presses() const { return presses_; }

private:
    void Apply(const std::string& line);

    int fd_ = -1;
    int deviceIndex_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
    std::string pending_;
    int presses_ = 0;
};

}  // namespace nova
