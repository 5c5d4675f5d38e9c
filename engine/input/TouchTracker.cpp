/*
 * Follows each pointer from Down to Up or cancellation, keyed by its source id, and offers two
 * views: the touches' current state and the ordered events of the frame. An ended touch stays in
 * entries_ so readers can see its last phase, until the next BeginFrame erases it. Changes to
 * entries_ end in Publish, which rebuilds the list that readers get.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace nova {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void TouchTracker::BeginFrame() {
    std::erase_if(entries_, [](const Entry& e) { return IsOver(e.touch.phase); });
    for (Entry& e : entries_) {
        e.touch.phase = TouchPhase::Stationary;
        e.touch.deltaPosition = Vec2(0.0f);
        e.frameStart = e.touch.position;
    }
    events_.clear();
    Publish();
}

// Skips ended entries, so a source that went up can come down again in the same frame as a new
// touch.
TouchTracker::Entry* TouchTracker::Find(std::int64_t source) {
    for (Entry& e : entries_)
        if (e.source == source && !IsOver(e.touch.phase)) return &e;
    return nullptr;
}

const TouchTracker::Entry* TouchTracker::Find(std::int64_t source) const {
    return const_cast<TouchTracker*>(this)->Find(source);
}

// Ended entries still block their id until the next frame: with 0 just ended and 1 held, a new
// touch gets 2.
int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.touch.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::Down(std::int64_t source, bool mouse, Vec2 position) {
    if (Find(source)) {  // a second down without an up: keep the touch, take it as a move
        Move(source, position);
        return;
    }
    Entry e;
    e.source = source;
    e.touch.fingerId = FreeFingerId();
    e.touch.phase = TouchPhase::Began;
    e.touch.position = e.touch.startPosition = e.frameStart = position;
    e.touch.fromMouse = mouse;
    entries_.push_back(e);
    events_.push_back({e.touch.fingerId, PointerEventPhase::Down, position, mouse});
    Publish();
}

void TouchTracker::Move(std::int64_t source, Vec2 position) {
    Entry* e = Find(source);
    if (!e) return;  // a finger that came down before we were listening
    if (e->touch.position == position) return;
    e->touch.position = position;
    // Measured from the frame's start, not the last event: x going 10, 14, 17 in one frame gives
    // 7.
    e->touch.deltaPosition = position - e->frameStart;
    // Began survives moves in its first frame, so readers do not miss the start.
    if (e->touch.phase != TouchPhase::Began) e->touch.phase = TouchPhase::Moved;
    events_.push_back({e->touch.fingerId, PointerEventPhase::Move, position, e->touch.fromMouse});
    Publish();
}

void TouchTracker::Up(std::int64_t source, Vec2 position, bool canceled) {
    Entry* e = Find(source);
    if (!e) return;
    // A cancellation keeps the last known position, which lets CancelAll pass a dummy (0, 0).
    if (e->touch.position != position && !canceled) {
        e->touch.position = position;
        e->touch.deltaPosition = position - e->frameStart;
    }
    e->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    events_.push_back({e->touch.fingerId, canceled ? PointerEventPhase::Cancel : PointerEventPhase::Up, e->touch.position,
                       e->touch.fromMouse});
    Publish();
}

void TouchTracker::CancelAll() {
    std::vector<std::int64_t> live;
    for (const Entry& e : entries_)
        if (!IsOver(e.touch.phase)) live.push_back(e.source);
    for (std::int64_t s : live) Up(s, Vec2(0.0f), true);
}

// The pointer holds only until the next Publish, which refills touches_.
const Touch* TouchTracker::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchTracker::Publish() {
    touches_.clear();
    for (const Entry& e : entries_) touches_.push_back(e.touch);
}

}  // namespace nova
