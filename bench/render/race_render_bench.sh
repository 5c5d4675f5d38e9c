#!/bin/sh
# race_render_bench.sh GAME OUTDIR [ROUNDS] [FRAMES] [LEVEL]: the race scene of a
# level (default 0:0) with the autoplay bot and 7 computer ships, drawn
# offscreen at 1280x720 in fixed 0.02 s frames, at "Normal" and "High" graphics
# quality in alternating rounds (default 3). Each run draws 600 frames to get
# past the fly-over and the countdown, then measures FRAMES frames (default
# 600) of racing and prints frames per second, CPU per frame (the process: ours
# and the rasteriser's threads; the main thread; our own render work), draw
# calls, full-screen passes and peak memory, with the load average before it.
#
# The rasteriser runs on LP_NUM_THREADS threads (default 2, a modest phone's
# share). NOVA_BENCH_PASSES=1 adds the per-pass table (it waits at each pass,
# so its frame rate is lower); NOVA_BENCH_COUNT=1 also counts each pass's pixels.
set -eu
game=$1
out=$2
rounds=${3:-3}
frames=${4:-600}
level=${5:-0:0}
mkdir -p "$out"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export MESA_SHADER_CACHE_DISABLE=true
extra=""
if [ "${NOVA_BENCH_PASSES:-0}" = 1 ]; then extra="--pass-profile"; fi
if [ "${NOVA_BENCH_COUNT:-0}" = 1 ]; then extra="--pass-profile --count-fragments"; fi
echo "race $level, 1280x720, LP_NUM_THREADS=$LP_NUM_THREADS, $frames frames after frame 600"
i=1
while [ "$i" -le "$rounds" ]; do
    for quality in Normal High; do
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        # shellcheck disable=SC2086
        stats=$("$game" --race "$level" --offscreen --autoplay --computer-ships 7 --size 1280x720 \
                --fixed-frame-time 0.02 --seed 1 --frames $((600 + frames)) --frame-stats 600 \
                --graphics-quality "$quality" --data-dir "$out/data" $extra 2>/dev/null |
                sed -n '/^frame stats/,$p')
        echo "round $i $quality (load $load)"
        echo "$stats"
    done
    i=$((i + 1))
done
