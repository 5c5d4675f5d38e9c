#pragma once
// Keeps every running routine and resumes each when its wait is over. Routine
// states live in a pool of slots, so waiting and resuming allocate nothing.
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace nova {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopByName(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Frame stage: next-frame, game-seconds, real-seconds and condition waits.
    void ResumeFrame(double gameTime, double realTime);
    void ResumePhysics();
    void Suspend(std::uint32_t slot, WaitKind kind, double seconds, PredicateRef predicate);
    void SetClock(double gameTime, double realTime) {
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    std::size_t RunningCount() const { return running_; }
    // Ends every routine at once (engine shutdown).
    void Clear();

private:
    struct State {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::string name;
        std::uint32_t generation = 1;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        PredicateRef predicate;
        bool inUse = false;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Valid(const Entry& e, WaitKind kind) const;
    void RunQueue(std::vector<Entry>& queue, std::vector<Entry>& scratch, WaitKind kind);

    std::vector<State> states_;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> nextFrame_, gameSeconds_, realSeconds_, physics_, condition_;
    std::vector<Entry> scratch_;
    double gameTime_ = 0, realTime_ = 0;
    std::size_t running_ = 0;
};

}  // namespace nova
