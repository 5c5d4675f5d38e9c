#!/bin/sh
# soak.sh GAME OUTDIR [RACES]: one headless process races level 1 RACES times
# (default 100) with the autoplay bot, restarting from the end screens, then
# leaves for the menu. Samples the resident memory as the races go and checks:
# the highest resident memory over the last ten races is within 2 % of the
# highest over races 2 to 11 (the first warms the caches), and the career counts
# every race (totalGamesPlayed equal to the races run). Exits 1 when either fails.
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
    rss_during = {}  # race number -> highest resident KiB seen while it ran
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
            rss_during[done + 1] = max(kib, rss_during.get(done + 1, 0))
        time.sleep(0.05)
status = p.returncode
r = json.load(open(report))
finished = r["racesFinished"]
played = r["results"]["lifetime"]["totalGamesPlayed"]
def highest(first, last):
    seen = [rss_during[r] for r in range(first, last + 1) if r in rss_during]
    return max(seen) if seen else None
base = highest(2, min(11, finished))
last = highest(max(2, finished - 9), finished)
growth = (last - base) / base * 100 if base and last else float("nan")
print(f"races run {finished} of {races}, totalGamesPlayed {played}, exit status {status}, "
      f"{time.time() - start:.0f} s wall, {r['cpuSeconds']:.1f} CPU s")
print(f"highest resident memory in races 2-11: {base / 1024:.2f} MiB, in the last ten: {last / 1024:.2f} MiB, "
      f"growth {growth:+.2f} %")
print("highest per ten races (MiB): " +
      " ".join(f"{highest(a, a + 9) / 1024:.1f}" for a in range(1, finished + 1, 10) if highest(a, a + 9)))
ok = status == 0 and finished == races and played == races and growth < 2.0
print("soak passed" if ok else "soak FAILED")
sys.exit(0 if ok else 1)
PY
