#pragma once
// Where the fixed steps' time goes, when asked: the engine adds up, per
// component class, the time spent in its FixedUpdate and, per system, in its
// PhysicsStep, with the number of calls. Code that does one class's work from
// inside another's step marks it with a Scope (the flight model, moved by its
// owner's FixedUpdate); that time then counts for the marked class and is
// taken out of the caller's, so every entry is the class's own time and the
// entries never overlap.
//
// Off by default. While off the engine pays one branch per fixed list run and
// per step of the systems, and a Scope one test of a global pointer. The clock
// is the monotonic wall clock (cheap to read; the process's CPU clock is not).
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace nova {

class StepProfile {
public:
    enum class Kind : std::uint8_t {
        Component,  // a component class: its FixedUpdate, plus Scopes marked with it
        System,     // an engine system's PhysicsStep
    };
    struct Entry {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Component;
        std::int64_t nanoseconds = 0;  // own time, nested Scopes taken out
        long long calls = 0;
        double Seconds() const { return static_cast<double>(nanoseconds) * 1e-9; }
    };

    StepProfile() = default;
    ~StepProfile();
    StepProfile(const StepProfile&) = delete;
    StepProfile& operator=(const StepProfile&) = delete;

    bool Enabled() const { return enabled_; }
    // Turning it on makes this the profile that Scopes report to.
    void SetEnabled(bool enabled);
    // Forgets every figure (the enabled state stays).
    void Reset();

    // The classes timed since the last Reset, the most time first.
    std::vector<Entry> ByTime() const;
    // A component class's registered name (its C++ name when unregistered); a
    // system's C++ name. Namespaces are left out.
    static std::string NameOf(const Entry& e);
    // The entry of one class, or null when it was not timed since the last Reset.
    const Entry* Find(const std::type_info& type, Kind kind) const;
    const Entry* FindByName(const std::string& name, Kind kind) const;
    // Fixed steps run while enabled, and their whole time (components,
    // systems, physics routines).
    long long Steps() const { return steps_; }
    double StepSeconds() const { return static_cast<double>(stepNanoseconds_) * 1e-9; }

    // The enabled profile Scopes report to, or null.
    static StepProfile* Current() { return current_; }

    // Marks one class's work inside another's step.
    class Scope {
    public:
        explicit Scope(const std::type_info& type) : profile_(current_) {
            if (profile_) profile_->Begin(type, Kind::Component);
        }
        ~Scope() {
            if (profile_) profile_->End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        StepProfile* profile_;
    };

    // Engine side. Begin/End pairs nest; each End closes the latest Begin.
    static std::int64_t Now();
    void Begin(const std::type_info& type, Kind kind);
    void End();
    void AddStep(std::int64_t nanoseconds) {
        ++steps_;
        stepNanoseconds_ += nanoseconds;
    }

private:
    struct Open {
        std::uint32_t entry;
        std::int64_t start;
        std::int64_t nested;  // time of the Begin/End pairs inside this one
    };
    std::uint32_t EntryFor(const std::type_info& type, Kind kind);

    static inline StepProfile* current_ = nullptr;
    bool enabled_ = false;
    std::vector<Entry> entries_;
    // Recently seen classes by the address of their type info (the usual hit).
    std::vector<std::pair<const std::type_info*, std::uint32_t>> componentCache_, systemCache_;
    std::vector<Open> open_;
    long long steps_ = 0;
    std::int64_t stepNanoseconds_ = 0;
};

}  // namespace nova
