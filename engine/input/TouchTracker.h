#pragma once
// Fingers (and the mouse as a finger) from raw down/move/up events: the touches
// of this frame with their phases, and this frame's pointer events in order.
#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace nova {

class TouchTracker {
public:
    /// Drops touches that ended, marks the rest stationary and clears the pointer events.
    void BeginFrame();
    void Down(std::int64_t source, bool mouse, Vec2 position);
    void Move(std::int64_t source, Vec2 position);
    void Up(std::int64_t source, Vec2 position, bool canceled);
    /// Ends every touch as canceled (focus lost).
    void CancelAll();

    const std::vector<Touch>& Touches() const { return touches_; }
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    /// The touch of that finger id this frame, or null.
    const Touch* FindTouch(int fingerId) const;
    bool IsDown(std::int64_t source) const { return Find(source) != nullptr; }

private:
    struct Entry {
        std::int64_t source;
        Touch touch;
        Vec2 frameStart;
    };
    Entry* Find(std::int64_t source);
    const Entry* Find(std::int64_t source) const;
    int FreeFingerId() const;

    std::vector<Entry> entries_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
    void Publish();
};

}  // namespace nova
