#!/bin/sh
# balance.sh GAME OUTDIR [SEEDS] [JOBS] [WORLDS]: races every level of the career headless with
# the autoplay bot, over SEEDS seeds (default 3), once with the starting ship as
# bought and once with the fastest ship fully upgraded, and writes OUTDIR/balance.md:
# per level the player's median rank, the spread of the field's finishing times,
# the player's overtakes (places gained / lost), deaths, the player's and the
# middle finisher's times, and the
# coins and stars earned. Knockout levels are raced as knockouts (the player's
# time is when the player was eliminated or won, from GO, the training
# included). WORLDS (e.g. "0,2") limits
# the run to those worlds.
set -eu
game=$1
out=$2
seeds=${3:-3}
jobs=${4:-6}
worlds=${5:-all}
mkdir -p "$out"
python3 - "$game" "$out" "$seeds" "$jobs" "$worlds" <<'PY'
import json, os, statistics, subprocess, sys
from concurrent.futures import ThreadPoolExecutor
game, out, seeds, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
wanted = None if sys.argv[5] == "all" else {int(w) for w in sys.argv[5].split(",")}
levels = json.load(open("content/config/LevelAsset.json"))
garage = json.load(open("content/config/GarageAsset.json"))
fastest = max(range(len(garage["spaceShips"])), key=lambda i: garage["spaceShips"][i]["shipDesiredSpeed"])
configs = [("base", ["--ship", "0"]), ("upgraded", ["--ship", str(fastest), "--upgraded"])]
runs = []
for w, world in enumerate(levels["worlds"]):
    if wanted is not None and w not in wanted:
        continue
    for l, level in enumerate(world["levels"]):
        for name, args in configs:
            for seed in range(1, seeds + 1):
                runs.append((w, l, level, name, args, seed))

def race(run):
    w, l, level, name, args, seed = run
    tag = f"{w}_{l}_{name}_{seed}"
    report = os.path.join(out, f"{tag}.json")
    cmd = [game, "--race", f"{w}:{l}", "--headless", "--autoplay", "--quit-after-race", "--seconds", "1200",
           "--seed", str(seed), "--data-dir", os.path.join(out, "data", tag), "--report", report] + args
    subprocess.run(cmd, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return run, json.load(open(report))
    except (OSError, ValueError):
        return run, None

with ThreadPoolExecutor(max_workers=jobs) as pool:
    results = list(pool.map(race, runs))

def med(values):
    return statistics.median(values) if values else float("nan")

rows = {}
for (w, l, level, name, args, seed), r in results:
    rows.setdefault((w, l, name), (level, []))[1].append(r)
lines = ["| level | track | race | laps | ship | median rank | wins | field spread s | overtakes +/- | deaths | player s | mid-field s | coins | stars |",
         "|---|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
for (w, l, name), (level, reports) in sorted(rows.items(), key=lambda kv: (kv[0][0], kv[0][1], kv[0][2] != "base")):
    done = [r for r in reports if r and r["results"]["available"]]
    ships = done[0]["numberOfShips"] if done else level["levelPlayerNumber"]
    kind = level["raceType"] + (" (as classic)" if done and done[0].get("racedAsClassic") else "")
    laps = done[0]["laps"] if done else level.get("levelLapNumber", 0)
    if not done:
        lines.append(f"| {level['levelName']} | {level['trackName']} | {kind} | {laps} | {name} | no race finished | | | | | | | | |")
        continue
    # The player's place in the finishing list (the list is in finishing order).
    ranks = [next(i for i, f in enumerate(r["results"]["finishing"]) if f["isPlayer"]) + 1 for r in done]
    spread = [max(f["time"] for f in r["results"]["finishing"]) - min(f["time"] for f in r["results"]["finishing"]) for r in done]
    # A knockout's times run from the end of its training: the race is that much longer.
    length = [next(f["time"] for f in r["results"]["finishing"] if f["isPlayer"]) + r["results"].get("trainingSeconds", 0) for r in done]
    middle = [med([f["time"] for f in r["results"]["finishing"]]) + r["results"].get("trainingSeconds", 0) for r in done]
    lines.append(
        f"| {level['levelName']} | {level['trackName']} | {kind} | {laps} | {name} | {med(ranks):.0f}/{ships} | "
        f"{sum(1 for k in ranks if k == 1)}/{len(done)} | {med(spread):.1f} | "
        f"{med([r['overtakes'] for r in done]):.0f}/{med([r['overtaken'] for r in done]):.0f} | "
        f"{med([r['playerDeaths'] for r in done]):.0f} | {med(length):.0f} | {med(middle):.0f} | "
        f"{med([r['results']['coinsEarned'] for r in done]):.0f} | {med([r['results']['starsEarned'] for r in done]):.0f} |")
base_ship = garage["spaceShips"][0]["shipMeshModelName"]
top_ship = garage["spaceShips"][fastest]["shipMeshModelName"]
text = (f"Ships: base = {base_ship} as bought; upgraded = {top_ship} with every upgrade. "
        f"{seeds} seeds per row; medians over the seeds.\n\n" + "\n".join(lines) + "\n")
open(os.path.join(out, "balance.md"), "w").write(text)
print(text)
PY
