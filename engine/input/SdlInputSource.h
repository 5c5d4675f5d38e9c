#pragma once
// Reads SDL's event queue: opens game controllers as they are plugged in and
// the accelerometer where there is one, and turns SDL events into InputEvents
// (positions in pixels with a bottom-left origin).
#include "engine/input/InputEvent.h"
#include "engine/input/ScreenGeometry.h"
#include "engine/input/TiltSource.h"

#include <functional>
#include <vector>

union SDL_Event;

namespace nova {

class SdlInputSource {
public:
    SdlInputSource() = default;
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// Starts the controller and sensor subsystems (failures are logged, not fatal).
    void Start();
    void Stop();
    bool IsStarted() const { return started_; }

    /// Drains SDL's queue; every event also goes to `listener` (the window, the UI).
    void Poll(const ScreenGeometry& screen, std::vector<InputEvent>& out,
              const std::function<void(const SDL_Event&)>& listener);

    /// The translation on its own: appends 0 or 1 events. Controller hot-plug and
    /// sensor events need Start() for the devices to be opened.
    void Translate(const SDL_Event& event, const ScreenGeometry& screen, std::vector<InputEvent>& out);

    /// The key that a mouse pointer uses as its source id.
    static constexpr std::int64_t kMouseSource = -0x7000000000000000LL;

private:
    void OpenController(int deviceIndex, std::vector<InputEvent>& out);
    void CloseController(std::int64_t instanceId, std::vector<InputEvent>& out);
    void OpenAccelerometer();
    ScreenOrientation Orientation() const;

    bool started_ = false;
    unsigned initialised_ = 0;  // SDL subsystems we started
    void* accelerometer_ = nullptr;
    std::int64_t accelerometerId_ = -1;
};

}  // namespace nova
