#!/usr/bin/env bash
# Sets SZDD expansion of 64 MiB inputs (a word list, prose, random bytes, zeros: LzInputs.h) beside
# libmspack's decoder and beside cat writing the same expanded data, 4 MiB of the word list
# beside Debian's msexpand (which writes byte by byte), and a plain 256 MiB copy beside cp.
# Goals: expansion at least 4 times as fast as libmspack, within 2.5 times of cat on the word
# list, 2 times on prose and 3 times on the others; the copy within 1.2 times of cp.
#
#     bench/lz_vs_peers.sh [BUILD_FOLDER]     (default: build)
#
# Every command reads from the page cache and writes a new file in a temporary folder (the
# old output is removed before each run, outside the time); each time is the best of several
# runs of the whole program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tool=$build/bench/lz_tool
mspack=$build/bench/mspack_expand
for program in "$tool" "$mspack"; do
  [ -x "$program" ] || { echo "no $program: build the targets lz_tool and mspack_expand first" >&2; exit 1; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
out=$folder/out
source bench/timing.sh  # the scripts run from the top folder
before_each_run() { rm -f "$out"; }
runs=7

cat_to_out() { cat "$1" >"$out"; }

printf '%-8s %10s %10s %10s %10s %14s %12s\n' input "ours ms" "mspack ms" "cat ms" "packed MiB" "mspack/ours" "ours/cat"
for kind in words text random zeros; do
  "$tool" make "$kind" $((64 * 1024 * 1024)) "$folder/$kind"
  "$tool" compress "$folder/$kind" "$folder/$kind.sz_"
  "$tool" expand "$folder/$kind.sz_" "$out"
  cmp -s "$out" "$folder/$kind" || { echo "our expansion of $kind differs from the original" >&2; exit 1; }
  "$mspack" "$folder/$kind.sz_" "$out"
  cmp -s "$out" "$folder/$kind" || { echo "libmspack's expansion of $kind differs from the original" >&2; exit 1; }
  cat "$folder/$kind" "$folder/$kind.sz_" >/dev/null  # into the page cache

  ours=$(best_ms "$tool" expand "$folder/$kind.sz_" "$out")
  theirs=$(best_ms "$mspack" "$folder/$kind.sz_" "$out")
  plain=$(best_ms cat_to_out "$folder/$kind")
  packed=$(awk -v b="$(stat -c %s "$folder/$kind.sz_")" 'BEGIN { printf "%.1f", b / 1048576 }')
  printf '%-8s %10s %10s %10s %10s %14s %12s\n' "$kind" "$ours" "$theirs" "$plain" "$packed" "$(ratio "$theirs" "$ours")" "$(ratio "$ours" "$plain")"
  rm -f "$folder/$kind" "$folder/$kind.sz_"
done
echo "(text is prose; goals: mspack/ours at least 4, ours/cat at most 2.5 for words, 2 for text, 3 for the others)"

# msexpand takes some hundreds of times as long: 4 MiB of the word list is enough to see it.
"$tool" make words $((4 * 1024 * 1024)) "$folder/small"
"$tool" compress "$folder/small" "$folder/small.sz_"
msexpand_to_out() { msexpand <"$1" >"$out"; }
msexpand_to_out "$folder/small.sz_"
cmp -s "$out" "$folder/small" || { echo "msexpand's expansion of the word list differs from the original" >&2; exit 1; }
ours=$(best_ms "$tool" expand "$folder/small.sz_" "$out")
runs=3
theirs=$(best_ms msexpand_to_out "$folder/small.sz_")
runs=7
echo
echo "word list of 4 MiB: ours $ours ms, msexpand $theirs ms, msexpand/ours $(ratio "$theirs" "$ours")"

"$tool" make random $((256 * 1024 * 1024)) "$folder/plain"
cat "$folder/plain" >/dev/null
ours=$(best_ms "$tool" copy "$folder/plain" "$out")
cmp -s "$out" "$folder/plain" || { echo "our copy differs from the original" >&2; exit 1; }
theirs=$(best_ms cp "$folder/plain" "$out")
echo
echo "plain copy of 256 MiB: ours $ours ms, cp $theirs ms, ours/cp $(ratio "$ours" "$theirs")   (goal: at most 1.2)"
