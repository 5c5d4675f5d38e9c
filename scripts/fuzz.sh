#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# (default 60), seeded from its seeds in the repository. New inputs go to
# build-fuzz/corpus/TARGET/, crashes to build-fuzz/crashes/TARGET/.
# Exits non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
BUILD_DIR=${BUILD_DIR:-build-fuzz}
bash scripts/deps.sh fuzz || true  # clang is optional: without it there is no fuzzing
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed (Debian package clang): no fuzzing" >&2
  exit 2
fi
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOVA_FUZZ=ON \
  -DNOVA_BUILD_BENCH=OFF ${CMAKE_ARGS:-} >/dev/null
targets=(fuzz_save_file fuzz_save_json fuzz_lang fuzz_config fuzz_scene)
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
failed=()
for t in "${targets[@]}"; do
  bin="$BUILD_DIR/tests/fuzz/$t"
  corpus="$BUILD_DIR/corpus/$t"
  crashes="$BUILD_DIR/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  # libFuzzer takes folders: the seeds (files, or folders of files) join the corpus.
  while read -r seed; do
    [[ -z "$seed" ]] && continue
    if [[ -d "$seed" ]]; then cp "$seed"/* "$corpus/"; else cp "$seed" "$corpus/"; fi
  done <"$BUILD_DIR/tests/fuzz/$t.seeds"
  echo "== $t: $SECONDS_EACH s"
  if "$bin" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$BUILD_DIR/$t.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$BUILD_DIR/$t.log" | tr '\n' ' '
    echo
  else
    echo "$t found a fault: see $BUILD_DIR/$t.log and $crashes/"
    tail -n 30 "$BUILD_DIR/$t.log"
    failed+=("$t")
  fi
done
if ((${#failed[@]})); then
  echo "faults in: ${failed[*]}"
  exit 1
fi
echo "every target ran $SECONDS_EACH s clean"
