// bench_ai_race [seconds] [tracks...]: a headless race on each track with the
// autoplay bot and 0, 7 and 15 computer ships, run for a fixed stretch of race
// time after the start. Prints simulated seconds per CPU second, the CPU cost
// per physics step, the growth per extra ship, peak memory and the heap
// allocations made inside the stepped frames.
#include "tests/enemy/support/EnemyRaceHarness.h"
#include "tests/support/CountingAllocator.h"

#include <cstdio>
#include <cstdlib>

using namespace nova;
using namespace nova::test;

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 120.0;
    std::vector<std::string> tracks;
    for (int i = 2; i < argc; ++i) tracks.emplace_back(argv[i]);
    if (tracks.empty()) tracks = {"NebulaRing", "CrystalCanyon", "OrbitalSpire"};
    std::printf("%-14s %6s %9s %9s %12s %11s %10s %12s\n", "track", "ships", "race s", "CPU s", "sim s/CPU s",
                "us/step", "peak MiB", "allocs/step");
    for (const std::string& track : tracks) {
        double base = 0;
        for (int enemies : {0, 7, 15}) {
            EnemyRaceHarness harness;
            harness.allocationCounter = &HeapAllocations;
            EnemyRaceOptions o;
            o.track = track;
            o.enemies = enemies ? MixedField(enemies) : std::vector<LevelEnemies>{};
            o.maxRaceSeconds = seconds;
            o.stopWhenEnemiesFinished = false;
            const EnemyRaceResult r = harness.Run(o);
            const double steps = r.raceSeconds / 0.02;
            const double usPerStep = steps > 0 ? r.cpuSeconds * 1e6 / steps : 0;
            if (enemies == 0) base = usPerStep;
            std::printf("%-14s %6d %9.1f %9.2f %12.0f %11.1f %10.1f %12.2f", track.c_str(), enemies + 1, r.raceSeconds,
                        r.cpuSeconds, r.cpuSeconds > 0 ? r.raceSeconds / r.cpuSeconds : 0.0, usPerStep,
                        static_cast<double>(r.peakMemoryKiB) / 1024.0,
                        steps > 0 ? static_cast<double>(r.stepAllocations) / steps : 0.0);
            if (enemies) std::printf("   +%.1f us/step per computer ship", (usPerStep - base) / enemies);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
