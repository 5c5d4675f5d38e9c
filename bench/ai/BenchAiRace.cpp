// bench_ai_race [seconds] [tracks...] [fire]: a headless race on each track with the
// autoplay bot (using its items with "fire") and 0, 7 and 15 computer ships, run for a fixed stretch of race
// time after the start. Prints simulated seconds per CPU second, the CPU cost
// per physics step, the growth per extra ship, peak memory and the heap
// allocations made inside the stepped frames, over the whole stretch and over
// its second half (when the pools of shots and effects have grown to what the
// race needs).
//
// The engine's step profile is on for the same stretch. From it come the
// physics+flight figure -- simulated seconds per second spent in the physics
// world's step (Bullet, collider sync, contact events) and in the ships' flight
// model (SpaceShipController::Move, its hover rays included) -- and, below each
// row, the classes that took the most time in the fixed steps. The computer
// ships' AI, the bot, paths and race logic are not part of physics+flight.
//
// With NOVA_TRACE_ALLOCATIONS=N the call stacks of the first N allocations made
// inside the stepped frames of the second half go to standard error (symbols
// via addr2line).
//
// The last column is a fingerprint of where every ship ended up (positions,
// laps, finishing times): equal fingerprints before and after a change that is
// meant to be exact show that the race ran the same, step for step.
#include "tests/enemy/support/EnemyRaceHarness.h"
#include "tests/support/CountingAllocator.h"

#include "engine/core/StepProfile.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "flight/model/SpaceShipController.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace nova;
using namespace nova::test;

namespace {

constexpr int kBreakdownRows = 8;

std::uint64_t Fingerprint(const EnemyRaceResult& r) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const ShipRecord& s : r.ships) {
        mix(&s.last, sizeof(s.last));
        mix(&s.finishSeconds, sizeof(s.finishSeconds));
        mix(&s.lapsCompleted, sizeof(s.lapsCompleted));
        mix(&s.replacements, sizeof(s.replacements));
    }
    mix(&r.physicsSteps, sizeof(r.physicsSteps));
    return h;
}

double SecondsOf(const StepProfile& p, const std::type_info& type, StepProfile::Kind kind) {
    const StepProfile::Entry* e = p.Find(type, kind);
    return e ? e->Seconds() : 0.0;
}

void PrintBreakdown(const StepProfile& p) {
    const double steps = static_cast<double>(p.Steps());
    const double whole = p.StepSeconds();
    std::printf("    fixed steps: %lld, %.1f us/step; top classes by own time:\n", p.Steps(),
                steps > 0 ? whole * 1e6 / steps : 0.0);
    int shown = 0;
    for (const StepProfile::Entry& e : p.ByTime()) {
        if (shown++ == kBreakdownRows) break;
        const std::string name = StepProfile::NameOf(e) + (e.kind == StepProfile::Kind::System ? " (step)" : "");
        std::printf("      %-28s %8.1f us/step %6.1f%% %10lld calls\n", name.c_str(),
                    steps > 0 ? e.Seconds() * 1e6 / steps : 0.0, whole > 0 ? 100.0 * e.Seconds() / whole : 0.0,
                    e.calls);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 120.0;
    std::vector<std::string> tracks;
    bool fire = false;  // "fire": the bot uses its items
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "fire")
            fire = true;
        else
            tracks.emplace_back(argv[i]);
    }
    if (tracks.empty()) tracks = {"NebulaRing", "CrystalCanyon", "OrbitalSpire"};
    const bool breakdown = std::getenv("NOVA_BENCH_QUIET") == nullptr;
    const char* trace = std::getenv("NOVA_TRACE_ALLOCATIONS");
    const int traceCount = trace ? std::atoi(trace) : 0;
    std::printf("%-14s %6s %9s %9s %12s %11s %10s %12s %12s %12s %9s %9s  %s\n", "track", "ships", "race s", "CPU s",
                "sim s/CPU s", "us/step", "peak MiB", "allocs/step", "2nd half", "phys+flt x", "phys us", "flight us",
                "fingerprint");
    for (const std::string& track : tracks) {
        double base = 0;
        for (int enemies : {0, 7, 15}) {
            EnemyRaceHarness harness;
            harness.allocationCounter = &HeapAllocations;
            // On from the first frame after the start, as the CPU clock is.
            bool profiling = false;
            double raceStart = -1;
            TraceAllocations(false, traceCount);
            harness.afterFrame = [&profiling, &raceStart, traceCount, seconds](Engine& e) {
                TraceAllocations(false, -1);
                if (raceStart < 0) {
                    raceStart = Time::GameTime();
                    if (traceCount > 0)
                        e.AddFrameHook([&raceStart, seconds] {
                            if (Time::GameTime() - raceStart >= seconds / 2) TraceAllocations(true, -1);
                        });
                }
                if (profiling) return;
                profiling = true;
                e.Profile().Reset();
                e.Profile().SetEnabled(true);
            };
            EnemyRaceOptions o;
            o.track = track;
            o.enemies = enemies ? MixedField(enemies) : std::vector<LevelEnemies>{};
            o.maxRaceSeconds = seconds;
            o.stopWhenEnemiesFinished = false;
            o.playerFires = fire;
            o.steadyFromSeconds = seconds / 2;
            const EnemyRaceResult r = harness.Run(o);
            if (r.ships.empty()) {  // no such track, or the race never started
                std::printf("%-14s %6d   no race\n", track.c_str(), enemies + 1);
                continue;
            }
            const double steps = r.raceSeconds / 0.02;
            const double usPerStep = steps > 0 ? r.cpuSeconds * 1e6 / steps : 0;
            if (enemies == 0) base = usPerStep;
            const StepProfile& profile = harness.GetEngine().Profile();
            const double physics = SecondsOf(profile, typeid(PhysicsWorld), StepProfile::Kind::System);
            const double flight = SecondsOf(profile, typeid(SpaceShipController), StepProfile::Kind::Component);
            const double profiledSteps = static_cast<double>(profile.Steps());
            std::printf("%-14s %6d %9.1f %9.2f %12.0f %11.1f %10.1f %12.2f %12.2f %12.0f %9.1f %9.1f  %016llx",
                        track.c_str(), enemies + 1, r.raceSeconds, r.cpuSeconds,
                        r.cpuSeconds > 0 ? r.raceSeconds / r.cpuSeconds : 0.0, usPerStep,
                        static_cast<double>(r.peakMemoryKiB) / 1024.0,
                        steps > 0 ? static_cast<double>(r.stepAllocations) / steps : 0.0,
                        r.steadySteps > 0 ? static_cast<double>(r.steadyAllocations) / static_cast<double>(r.steadySteps) : 0.0,
                        physics + flight > 0 ? r.raceSeconds / (physics + flight) : 0.0,
                        profiledSteps > 0 ? physics * 1e6 / profiledSteps : 0.0,
                        profiledSteps > 0 ? flight * 1e6 / profiledSteps : 0.0,
                        static_cast<unsigned long long>(Fingerprint(r)));
            if (enemies) std::printf("   +%.1f us/step per computer ship", (usPerStep - base) / enemies);
            std::printf("\n");
            if (breakdown) PrintBreakdown(profile);
            std::fflush(stdout);
        }
    }
    return 0;
}
