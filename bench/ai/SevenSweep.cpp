// seven_sweep [seeds]: the full field of seven computer ships racing three
// laps on each track over several seeds, the player waiting on the grid and
// no speed balance (what the disabled seven-ship scenario test asks of the
// computer ships alone). Prints, per run, the ships that did not finish, those
// put back more than twice, all re-placements, the longest wrong-way spell and
// the last finish against the scenario's time bound: a yardstick for tuning.
#include "tests/enemy/support/EnemyRaceHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace nova;
using namespace nova::test;

int main(int argc, char** argv) {
    int seeds = argc > 1 ? atoi(argv[1]) : 3;
    for (const char* track : {"NebulaRing", "CrystalCanyon", "OrbitalSpire"}) {
        for (int seed = 1; seed <= seeds; ++seed) {
            EnemyRaceHarness h; EnemyRaceOptions o; o.track = track; o.enemies = MixedField(7); o.seed = seed;
            o.balance = false; o.playerDrives = false;
            auto r = h.Run(o);
            int unfinished = 0, over = 0, repl = 0; double worstWrong = 0, last = 0;
            for (auto& s : r.ships) { if (s.isPlayer) continue; if (s.finishSeconds < 0) ++unfinished; else last = std::max(last, s.finishSeconds); if (s.replacements > 2) ++over; repl += s.replacements; worstWrong = std::max(worstWrong, s.longestWrongWay); }
            std::printf("%-14s seed %d: unfinished %d, over-2-replaced %d, replacements %d, worst wrong-way %.2f, last finish %.0f s (bound %.0f), disorders %d\n", track, seed, unfinished, over, repl, worstWrong, last, 1.5*3*r.trackLength/30+20, r.rankDisorders);
        }
    }
}
