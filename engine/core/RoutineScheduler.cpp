/*
 * Runs coroutine routines on behalf of components and recycles their frames. Start puts a routine
 * in a slot and runs it at once up to its first wait; a wait calls Suspend, which files the slot
 * and its generation in the queue for that kind of wait, and ResumeFrame or ResumePhysics later
 * drains the queues through RunQueue. Queues are not searched when a routine ends: Finish raises
 * the slot's generation and Valid rejects the stale entries. An executing routine cannot be
 * destroyed, so stopping it only sets a flag that Resume acts on once control returns.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <span>
#include <new>

namespace nova {
namespace {
// Clocks are sums of frame times; a wait that ends "at" a frame must not slip a
// frame because of the last bit of a sum.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

namespace {
// Frames rounded up to 64 bytes, up to 2 KiB; larger ones go straight to the
// heap. Each class keeps at most kKeptPerClass free frames. Routines live on
// the thread that runs the engine, so the lists are that thread's.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr int kKeptPerClass = 64;

// Written into the first bytes of a freed frame, so the lists need no memory of their own.
struct FreeFrame {
    FreeFrame* next;
};
struct FrameClass {
    FreeFrame* head = nullptr;
    int count = 0;
};
struct FramePool {
    FrameClass classes[kFrameClasses];
};
// Never torn down: a routine may end while statics are being destroyed, and
// its frame must still have a list to go back to (the frames kept are at most
// kKeptPerClass per class, reachable through this pointer).
FramePool& Pool() {
    thread_local FramePool* pool = new FramePool;
    return *pool;
}

// Rounds up to a zero-based class: 1 to 64 bytes give 0, 65 gives 1 and 2048 gives 31, while 2049
// gives 32, which is past the last class.
std::size_t FrameClassOf(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t k = FrameClassOf(size);
    if (k >= kFrameClasses) return ::operator new(size);
    FrameClass& c = Pool().classes[k];
    if (FreeFrame* f = c.head) {
        c.head = f->next;
        --c.count;
        return f;
    }
    // The whole class size is allocated, because a larger frame of the same class may reuse the
    // block later: a 200-byte frame is class 3 and gets 256 bytes.
    return ::operator new((k + 1) * kFrameGrain);
}

// The size must be the one operator new was given, as it alone decides which list the block joins.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t k = FrameClassOf(size);
    if (k >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FrameClass& c = Pool().classes[k];
    if (c.count >= kKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    c.head = new (frame) FreeFrame{c.head};
    ++c.count;
}

// Rethrows to read the message, then swallows the exception. The coroutine goes on to its final
// suspend point, so Resume sees it as done and finishes it like a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("A timed routine ended with an exception: {}", e.what());
    } catch (...) {
        Log::error("A timed routine ended with an unknown exception");
    }
}

bool RoutineHandle::IsRunning() const {
    Engine* engine = Engine::TryGet();
    return engine && engine->Routines().IsRunning(*this);
}

namespace detail {
void Suspend(std::uint32_t slot, WaitKind kind, double seconds, PredicateRef predicate) {
    Engine::Get().Routines().Suspend(slot, kind, seconds, predicate);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler() {
    for (auto* q : {&nextFrame_, &gameSeconds_, &realSeconds_, &physics_, &condition_, &scratch_}) q->reserve(256);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    // An executing routine is skipped because destroying a coroutine that is not suspended is
    // undefined behaviour.
    for (std::uint32_t i = 0; i < states_.size(); ++i)
        if (states_[i].inUse && !states_[i].executing) Finish(i);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(states_.size());
        states_.emplace_back();
    }
    State& s = states_[slot];
    s.handle = h;
    s.owner = &owner;
    s.name.assign(name);
    s.wait = WaitKind::None;
    s.inUse = true;
    s.stopRequested = false;
    h.promise().slot = slot;
    owner.routines_.push_back(slot);
    ++running_;
    // Taken before Resume, since a routine that ends without waiting raises the generation; the
    // caller then gets a handle that already reads as ended. Resume may also grow states_, so s
    // must not be used after it.
    RoutineHandle handle(slot, s.generation);
    Resume(slot);
    return handle;
}

// A default handle fails the range check, and a handle to an earlier user of the slot fails on the
// generation. A routine asked to stop counts as ended at once, even while it still executes.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.Slot() >= states_.size()) return false;
    const State& s = states_[handle.Slot()];
    return s.inUse && s.generation == handle.Generation() && !s.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    State& s = states_[handle.Slot()];
    if (s.executing)
        s.stopRequested = true;  // finished when it suspends
    else
        Finish(handle.Slot());
}

void RoutineScheduler::StopByName(Component& owner, std::string_view name) {
    // Copied because Finish removes slots from the owner's list while this loop runs.
    std::vector<std::uint32_t> slots = owner.routines_;
    for (std::uint32_t slot : slots)
        if (states_[slot].name == name) Stop(RoutineHandle(slot, states_[slot].generation));
}

void RoutineScheduler::StopAll(Component& owner) {
    // Goes round again because destroying a frame runs the destructors of its locals, which may
    // start new routines on the same owner. Executing routines stay listed until Resume finishes
    // them.
    while (!owner.routines_.empty()) {
        bool progressed = false;
        // A copy, since finishing one changes the owner's list: on the stack
        // for the usual few.
        constexpr std::size_t kFew = 16;
        std::uint32_t few[kFew];
        std::vector<std::uint32_t> many;
        std::span<const std::uint32_t> slots;
        if (owner.routines_.size() <= kFew) {
            std::copy(owner.routines_.begin(), owner.routines_.end(), few);
            slots = std::span<const std::uint32_t>(few, owner.routines_.size());
        } else {
            many = owner.routines_;
            slots = many;
        }
        for (std::uint32_t slot : slots) {
            State& s = states_[slot];
            if (s.executing) {
                s.stopRequested = true;
            } else {
                Finish(slot);
                progressed = true;
            }
        }
        if (!progressed) break;  // only routines that are running right now remain
    }
}

// Reached from await_suspend, while the routine is still marked as executing; Valid refuses its
// entry until Resume clears that mark.
void RoutineScheduler::Suspend(std::uint32_t slot, WaitKind kind, double seconds, PredicateRef predicate) {
    State& s = states_[slot];
    s.wait = kind;
    s.predicate = predicate;
    Entry e{slot, s.generation};
    switch (kind) {
        case WaitKind::NextFrame: nextFrame_.push_back(e); break;
        case WaitKind::GameSeconds:
            // Counted from the current clock, not from the previous wake time, so late wake-ups
            // add up: a 0.5 second wait due at 10.5 but resumed at 10.52 is followed by one due at
            // 11.02.
            s.wakeTime = gameTime_ + seconds;
            gameSeconds_.push_back(e);
            break;
        case WaitKind::RealSeconds:
            s.wakeTime = realTime_ + seconds;
            realSeconds_.push_back(e);
            break;
        case WaitKind::PhysicsStep: physics_.push_back(e); break;
        case WaitKind::Condition: condition_.push_back(e); break;
        case WaitKind::None: break;
    }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    State& s = states_[slot];
    s.wait = WaitKind::None;
    s.executing = true;
    Routine::Handle h = s.handle;
    h.resume();
    State& after = states_[slot];  // states_ may have grown during the resume
    after.executing = false;
    if (h.done() || after.stopRequested) Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    State& s = states_[slot];
    if (!s.inUse) return;
    Routine::Handle h = s.handle;
    Component* owner = s.owner;
    // The slot is released completely before the frame is destroyed: destructors in the frame may
    // call Stop or Start, which must find this routine gone and may already reuse the slot.
    s.inUse = false;
    s.handle = {};
    s.owner = nullptr;
    s.wait = WaitKind::None;
    s.stopRequested = false;
    ++s.generation;
    --running_;
    if (owner) {
        auto& list = owner->routines_;
        // The last slot fills the gap, so the list keeps no order: finishing 4 in [4, 7, 9] leaves
        // [9, 7].
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    free_.push_back(slot);
    if (h) h.destroy();
}

bool RoutineScheduler::Valid(const Entry& e, WaitKind kind) const {
    const State& s = states_[e.slot];
    return s.inUse && s.generation == e.generation && s.wait == kind && !s.executing;
}

void RoutineScheduler::RunQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch, WaitKind kind) {
    if (queue.empty()) return;
    // From here queue is empty and collects the waits made during the loop, so a routine that
    // keeps waiting for the next frame runs once per call instead of forever. Swapping also keeps
    // the capacity of both vectors.
    scratch.swap(queue);
    for (const Entry& e : scratch) {
        if (!Valid(e, kind)) continue;
        State& s = states_[e.slot];
        bool ready = false;
        switch (kind) {
            // With a wake time of 10.5, a clock of 10.4999995 already counts as due.
            case WaitKind::GameSeconds: ready = gameTime_ >= s.wakeTime - kTimeTolerance; break;
            case WaitKind::RealSeconds: ready = realTime_ >= s.wakeTime - kTimeTolerance; break;
            case WaitKind::Condition: ready = s.predicate(); break;
            default: ready = true; break;
        }
        if (ready)
            Resume(e.slot);
        else if (Valid(e, kind))
            queue.push_back(e);
    }
    scratch.clear();
}

// The clocks are set first because new waits are measured from them. A next-frame wait made while
// any of these queues runs lands in nextFrame_ after it was swapped out, so it holds until the
// next call.
void RoutineScheduler::ResumeFrame(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    RunQueue(nextFrame_, scratch_, WaitKind::NextFrame);
    RunQueue(gameSeconds_, scratch_, WaitKind::GameSeconds);
    RunQueue(realSeconds_, scratch_, WaitKind::RealSeconds);
    RunQueue(condition_, scratch_, WaitKind::Condition);
}

// Shares scratch_ with ResumeFrame, so neither may be called from inside a routine being resumed:
// the swap would disturb the list being walked.
void RoutineScheduler::ResumePhysics() { RunQueue(physics_, scratch_, WaitKind::PhysicsStep); }

}  // namespace nova
