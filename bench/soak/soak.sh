#!/bin/sh
# soak.sh GAME OUTDIR [RACES]: one headless process races level 1 RACES times
# (default 100) with the autoplay bot, restarting from the end screens, then
# leaves for the menu. Samples the resident memory as the races go and checks:
# the memory after the last race is within 2 % of what it was after the second
# (the first warms the caches), and the career counts every race
# (totalGamesPlayed equal to the races run). Exits 1 when either fails.
set -eu
game=$1
out=$2
races=${3:-100}
mkdir -p "$out"
rm -rf "$out/data"
python3 - "$game" "$out" "$races" <<'PY'
import json, os, subprocess, sys, time
game, out, races = sys.argv[1], sys.argv[2], int(sys.argv[3])
report = os.path.join(out, "soak.json")
log_path = os.path.join(out, "soak.log")
cmd = [game, "--race", "0:0", "--headless", "--autoplay", "--restart", str(races - 1), "--quit-after-race",
       "--seed", "1", "--data-dir", os.path.join(out, "data"), "--report", report]
start = time.time()
with open(log_path, "w") as log:
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=log)
    rss_after = {}  # races finished -> resident KiB seen last while that many had finished
    def rss():
        try:
            with open(f"/proc/{p.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            return None
    while p.poll() is None:
        with open(log_path) as f:
            # One "next" per race on its results screen (the last race has a second, to the menu).
            done = sum(1 for line in f if "race: autoplay taps next" in line)
        kib = rss()
        if kib:
            rss_after[done] = kib
        time.sleep(0.25)
status = p.returncode
r = json.load(open(report))
finished = r["racesFinished"]
played = r["results"]["lifetime"]["totalGamesPlayed"]
base = rss_after.get(2)
last = rss_after.get(finished - 1)  # while the last race ran
growth = (last - base) / base * 100 if base and last else float("nan")
print(f"races run {finished} of {races}, totalGamesPlayed {played}, exit status {status}, "
      f"{time.time() - start:.0f} s wall, {r['cpuSeconds']:.1f} CPU s")
print(f"resident memory after race 2: {base / 1024:.1f} MiB, during race {finished}: {last / 1024:.1f} MiB, "
      f"growth {growth:+.2f} %, peak {r['peakMemoryKiB'] / 1024:.1f} MiB")
ok = status == 0 and finished == races and played == races and growth < 2.0
print("soak passed" if ok else "soak FAILED")
sys.exit(0 if ok else 1)
PY
