#!/usr/bin/env bash
# Prints the time of loading a word file of one million lines beside `wc -l` on the same file,
# both as whole program runs, best of several. Goal: the load within 10 times wc -l.
#
#     bench/wordlist_vs_wc.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench=$build/bench/wordlist_bench
[ -x "$bench" ] || { echo "no $bench: build the target wordlist_bench first" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
file=$folder/dialwd.dat
"$bench" --make-words="$file"

runs=15
best_ms() {  # best wall time in milliseconds of running "$@" $runs times
  local best="" start end ms
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

cat "$file" >/dev/null  # both read from the page cache
wc_ms=$(best_ms wc -l "$file")
load_ms=$(best_ms "$bench" --load="$file")
none_ms=$(best_ms true)
echo "file:        $(wc -l <"$file") lines, $(stat -c %s "$file") bytes"
echo "wc -l:       $wc_ms ms"
echo "word list:   $load_ms ms  ($("$bench" --load="$file"))"
echo "ratio:       $(awk -v a="$load_ms" -v b="$wc_ms" 'BEGIN { printf "%.1f", a / b }') (goal: at most 10)"
echo "(an empty command takes $none_ms ms here)"
