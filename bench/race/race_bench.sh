#!/bin/sh
# race_bench.sh GAME OUTDIR: one headless race per track (the level's own laps)
# with 7 computer ships, one after the other, and a table of simulated seconds
# per CPU second. It stops when the player completes the last lap, so the idle
# end screens do not count.
set -eu
game=$1
out=$2
mkdir -p "$out"
python3 - "$game" "$out" <<'PY'
import json, subprocess, sys, os
game, out = sys.argv[1], sys.argv[2]
levels = json.load(open("content/config/LevelAsset.json"))
seen, runs = set(), []
for w, world in enumerate(levels["worlds"]):
    for l, level in enumerate(world["levels"]):
        if level["trackName"] not in seen:
            seen.add(level["trackName"])
            runs.append((level["trackName"], f"{w}:{l}", max(1, int(level.get("levelLapNumber", 3)))))
print(f"{'track':<14} {'laps':>4} {'ships':>5} {'sim s':>7} {'steps':>7} {'CPU s':>6} {'wall s':>6} {'sim/CPU':>8} {'loop CPU s':>10} {'sim/loop CPU':>12} {'peak MiB':>8}")
for track, race, laps in runs:
    report = os.path.join(out, f"{track}.json")
    subprocess.run([game, "--race", race, "--headless", "--autoplay", "--computer-ships", "7", "--quit-after-laps", str(laps),
                    "--seconds", "900", "--seed", "1", "--data-dir", os.path.join(out, "data"), "--report", report],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    r = json.load(open(report))
    print(f"{track:<14} {r['playerLapsCompleted']:>4} {r['numberOfShips']:>5} {r['simulatedSeconds']:>7.1f} "
          f"{r['physicsSteps']:>7} {r['cpuSeconds']:>6.2f} {r['wallSeconds']:>6.2f} "
          f"{r['simulatedSeconds'] / max(r['cpuSeconds'], 1e-9):>8.0f} {r['raceLoopCpuSeconds']:>10.2f} "
          f"{r['simulatedSeconds'] / max(r['raceLoopCpuSeconds'], 1e-9):>12.0f} {r['peakMemoryKiB'] / 1024:>8.1f}")
PY
