#!/usr/bin/env bash
# Builds every fuzz target with Clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them side by side for a while, each over a working copy of its seed
# corpus. Fails when a target crashes, leaks, takes more than 10 s on one input or more than
# 2 GiB of memory; the input that did it is kept in build-fuzz/fuzz-work/artifacts/.
#
#     scripts/fuzz.sh [SECONDS_EACH]        (default: 30)
#
# At most WINLITE_JOBS targets (default: nproc) run at once. Each writes its log to
# build-fuzz/fuzz-work/NAME.log; when all have ended, their results follow one after another.
#
# An input that fails becomes a regression case: copy it into the target's seed corpus (the
# second folder named in the output), where the area's tests replay it in every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${WINLITE_JOBS:-$(nproc)}
build=build-fuzz
work=$build/fuzz-work

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINLITE_FUZZ=ON
cmake --build "$build" -j"$jobs" --target fuzz_targets
rm -f "$work"/*.status
mkdir -p "$work/artifacts"
# The targets that write files run some three times as fast in memory.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/winlite-fuzz-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# fuzz NAME PROGRAM CORPUS MAX_LEN: one target's run; its exit status lands in NAME.status.
fuzz() {
  local name=$1 program=$2 corpus=$3 max_len=$4 status=0
  mkdir -p "$work/$name"
  # The working corpus comes first: libFuzzer adds what it finds there, never to the seeds.
  # The outer limit catches a target that stops answering altogether.
  timeout --kill-after=10 $((seconds + 120)) \
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$work/artifacts/$name-" \
    "$work/$name" "$corpus" >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}

names=()
corpora=()
while read -r program corpus max_len; do
  [ -n "$program" ] || continue
  name=$(basename "$program")
  names+=("$name")
  corpora+=("$corpus")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "== $name: $seconds s over $corpus (started)"
  fuzz "$name" "$program" "$corpus" "$max_len" &
done <"$build/fuzz-targets.txt"
wait

failed=()
for i in "${!names[@]}"; do
  name=${names[$i]}
  status=$(cat "$work/$name.status" 2>/dev/null || echo "no status")
  if [ "$status" = 0 ]; then
    echo "== $name: passed"
    grep -E '^stat::number_of_executed_units' "$work/$name.log" | sed "s/^/   /" || true
  else
    failed+=("$name")
    echo "== $name over ${corpora[$i]}: exit status $status"
    tail -n 40 "$work/$name.log"
    echo "== $name FAILED: the input is in $work/artifacts/ (log: $work/$name.log)"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: every target ran $seconds s without a fault"
