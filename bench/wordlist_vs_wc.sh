#!/usr/bin/env bash
# Sets the time of loading a word file of one million lines beside `wc -l` on the same file.
# Goal: the load within 10 times wc -l.
#
#     bench/wordlist_vs_wc.sh [BUILD_FOLDER]     (default: build)
#
# Two load times are shown: a whole program run that loads the file once (best of several, as
# for wc -l), and the load alone inside a running program (Google Benchmark, median), which
# leaves out starting the program and the system's first handing out of fresh memory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench=$build/bench/wordlist_bench
[ -x "$bench" ] || { echo "no $bench: build the target wordlist_bench first" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
file=$folder/dialwd.dat
"$bench" --make-words="$file"
cat "$file" >/dev/null  # both read from the page cache

source bench/timing.sh  # the scripts run from the top folder
runs=15

wc_ms=$(best_ms wc -l "$file")
run_ms=$(best_ms "$bench" --load="$file")
none_ms=$(best_ms true)
inside_ms=$("$bench" --words="$file" --benchmark_filter='^BM_LoadWordFile$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { t = $3; u = $5; gsub(/"/, "", u); if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; printf "%.1f", t }')

echo "word file:            $(wc -l <"$file") lines, $(stat -c %s "$file") bytes ($("$bench" --load="$file"))"
echo "wc -l:                $wc_ms ms"
echo "load, whole run:      $run_ms ms   ratio $(ratio "$run_ms" "$wc_ms")"
echo "load, inside a run:   $inside_ms ms   ratio $(ratio "$inside_ms" "$wc_ms")   (goal: at most 10)"
echo "(starting an empty command takes $none_ms ms here)"
