#pragma once
// Timed routines as C++20 coroutines. A member function returning Routine can
// co_await the waits below; a component starts it with StartRoutine.
//
//   Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) { Flash(); co_await WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink(3), "Blink");
//
// Arguments are copied into the routine; do not pass references to temporaries.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace nova {

class Component;

class Routine {
public:
    struct promise_type {
        std::uint32_t slot = 0xffffffffu;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from per-size free lists: a routine started every few
        // seconds reuses the frame of the last one that ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint32_t slot_ = 0xffffffffu;
    std::uint32_t generation_ = 0;
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, PhysicsStep, Condition };

// A type-erased, non-owning predicate: the callable lives in the awaiting frame.
struct PredicateRef {
    const void* object = nullptr;
    bool (*call)(const void*) = nullptr;
    bool operator()() const { return call(object); }
};

namespace detail {
void Suspend(std::uint32_t slot, WaitKind kind, double seconds, PredicateRef predicate);
}

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, also at time scale 0.
struct WaitFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { detail::Suspend(h.promise().slot, WaitKind::NextFrame, 0, {}); }
};

// Game-time seconds: held while the time scale is 0; zero or less means next frame.
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h.promise().slot, seconds > 0 ? WaitKind::GameSeconds : WaitKind::NextFrame, seconds, {});
    }
};

// Real seconds, unaffected by the time scale.
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h.promise().slot, seconds > 0 ? WaitKind::RealSeconds : WaitKind::NextFrame, seconds, {});
    }
};

// Resumes after the next physics step (and its trigger and contact events).
struct WaitPhysicsStep : WaitBase {
    void await_suspend(Routine::Handle h) const { detail::Suspend(h.promise().slot, WaitKind::PhysicsStep, 0, {}); }
};

// Tested once a frame from the next frame on, also at time scale 0.
template <typename F>
struct WaitUntilAwaiter : WaitBase {
    F predicate;
    bool negate = false;
    void await_suspend(Routine::Handle h) const {
        PredicateRef ref{this, [](const void* self) {
                             auto* w = static_cast<const WaitUntilAwaiter*>(self);
                             return w->negate ? !w->predicate() : static_cast<bool>(w->predicate());
                         }};
        detail::Suspend(h.promise().slot, WaitKind::Condition, 0, ref);
    }
};

template <typename F>
WaitUntilAwaiter<F> WaitUntil(F predicate) {
    return {{}, std::move(predicate), false};
}
template <typename F>
WaitUntilAwaiter<F> WaitWhile(F predicate) {
    return {{}, std::move(predicate), true};
}

// Waits for another routine to end.
inline auto WaitFor(RoutineHandle other) {
    return WaitUntil([other] { return !other.IsRunning(); });
}

}  // namespace nova
