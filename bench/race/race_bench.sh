#!/bin/sh
# race_bench.sh GAME OUTDIR [RUNS]: headless races on every track (the level's
# own laps), first with 7 computer ships (8 ships), then with 15 (16 ships),
# and a table of simulated seconds per CPU second for each field and the cost
# growth from 8 to 16 ships (CPU seconds per simulated second, 16 over 8). A
# race stops when the player completes the last lap, so the idle end screens do
# not count. A knockout level is raced as a classic race of 3 laps, so the
# whole field races to the end (a knockout field shrinks by a ship every 20 s).
# With RUNS > 1 each race runs that many times and the best run
# (least CPU per simulated second) is kept: the machine's CPU time is noisy.
set -eu
game=$1
out=$2
runs=${3:-1}
mkdir -p "$out"
python3 - "$game" "$out" "$runs" <<'PY'
import json, subprocess, sys, os
game, out, repeats = sys.argv[1], sys.argv[2], max(1, int(sys.argv[3]))
levels = json.load(open("content/config/LevelAsset.json"))
seen, tracks = set(), []
for w, world in enumerate(levels["worlds"]):
    for l, level in enumerate(world["levels"]):
        if level["trackName"] not in seen:
            seen.add(level["trackName"])
            knockout = level.get("raceType") == "Knockout"
            laps = 3 if knockout else max(1, int(level.get("levelLapNumber", 3)))
            tracks.append((level["trackName"], f"{w}:{l}", laps, knockout))

def race(track, race_id, laps, knockout, enemies):
    best = None
    for run in range(repeats):
        report = os.path.join(out, f"{track}-{enemies + 1}-{run}.json")
        classic = ["--classic-laps", str(laps)] if knockout else []
        subprocess.run([game, "--race", race_id, "--headless", "--autoplay", "--computer-ships", str(enemies),
                        "--quit-after-laps", str(laps), "--seconds", "900", "--seed", "1",
                        "--data-dir", os.path.join(out, "data"), "--report", report] + classic,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        r = json.load(open(report))
        if best is None or r["cpuSeconds"] / r["simulatedSeconds"] < best["cpuSeconds"] / best["simulatedSeconds"]:
            best = r
    return best

print(f"{'track':<14} {'laps':>4} {'ships':>5} {'sim s':>7} {'steps':>7} {'CPU s':>6} {'wall s':>6} {'sim/CPU':>8} "
      f"{'loop CPU s':>10} {'sim/loop CPU':>12} {'peak MiB':>8} {'8->16':>6}")
for track, race_id, laps, knockout in tracks:
    cost = {}
    for enemies in (7, 15):
        r = race(track, race_id, laps, knockout, enemies)
        sim = max(r["simulatedSeconds"], 1e-9)
        cost[enemies] = r["cpuSeconds"] / sim
        growth = f"{cost[15] / cost[7]:>5.2f}x" if enemies == 15 else ""
        print(f"{track:<14} {r['playerLapsCompleted']:>4} {r['numberOfShips']:>5} {r['simulatedSeconds']:>7.1f} "
              f"{r['physicsSteps']:>7} {r['cpuSeconds']:>6.2f} {r['wallSeconds']:>6.2f} "
              f"{sim / max(r['cpuSeconds'], 1e-9):>8.0f} {r['raceLoopCpuSeconds']:>10.2f} "
              f"{sim / max(r['raceLoopCpuSeconds'], 1e-9):>12.0f} {r['peakMemoryKiB'] / 1024:>8.1f} {growth:>6}", flush=True)
PY
