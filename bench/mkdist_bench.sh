#!/usr/bin/env bash
# Sets mkdist beside Debian's mscompress on a word-list corpus (/usr/share/dict/words repeated)
# and a prose corpus (the licence texts of /usr/share/common-licenses repeated), 16 MiB each:
# the time to compress and the compressed size. Then mkdist's peak memory on a 1 GiB input.
# Goals: mkdist at least 20 times as fast as mscompress and never larger; at most 64 MiB
# resident whatever the input's size.
#
#     bench/mkdist_bench.sh [BUILD_FOLDER]     (default: build)
#
# mkdist makes a whole distribution; a setup program of a few bytes keeps the copy of the
# installer out of the time. Inputs are read from the page cache; each time is the best of
# several runs (mscompress, some 50 times slower, runs once).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdist=$build/tools/mkdist/mkdist
[ -x "$mkdist" ] || { echo "no $mkdist: build the target mkdist first" >&2; exit 1; }
command -v mscompress >/dev/null || { echo "no mscompress (Debian package mscompress)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time (Debian package time)" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
source bench/timing.sh  # the scripts run from the top folder
printf '#!/bin/sh\n' >"$folder/setup"
chmod 755 "$folder/setup"

# repeat SOURCE... : the sources repeated into $folder/corpus up to $size bytes
repeat_to() {
  local size=$1
  shift
  : >"$folder/corpus"
  while [ "$(stat -c %s "$folder/corpus")" -lt "$size" ]; do cat "$@" >>"$folder/corpus"; done
  truncate -s "$size" "$folder/corpus"
}

run_mkdist() { "$mkdist" --setup "$folder/setup" --item corpus.txt,Corpus "$folder/dist" "$folder/in/corpus.txt" 2>/dev/null; }
run_mscompress() { mscompress "$folder/peer/corpus.txt"; }

printf '%-8s %12s %14s %12s %14s %14s %12s\n' corpus "mkdist ms" "mscompress ms" "mkdist B" "mscompress B" "speed ratio" "size ratio"
size=$((16 * 1024 * 1024))
for corpus in words prose; do
  case $corpus in
    words) repeat_to "$size" /usr/share/dict/words ;;
    prose) repeat_to "$size" /usr/share/common-licenses/{GPL-3,LGPL-2.1,Apache-2.0,Artistic,MPL-2.0,GFDL-1.3} ;;
  esac
  mkdir -p "$folder/in" "$folder/peer"
  mv "$folder/corpus" "$folder/in/corpus.txt"
  cp "$folder/in/corpus.txt" "$folder/peer/corpus.txt"
  cat "$folder/in/corpus.txt" "$folder/peer/corpus.txt" >/dev/null  # into the page cache

  before_each_run() { rm -rf "$folder/dist"; }
  runs=5
  ours=$(best_ms run_mkdist)
  before_each_run() { rm -f "$folder/peer/corpus.txt_"; }
  runs=1
  theirs=$(best_ms run_mscompress)
  ours_bytes=$(stat -c %s "$folder/dist/corpus.tx_")
  theirs_bytes=$(stat -c %s "$folder/peer/corpus.txt_")
  msexpand <"$folder/dist/corpus.tx_" | cmp -s - "$folder/in/corpus.txt" ||
    { echo "msexpand does not give back the $corpus corpus from mkdist's file" >&2; exit 1; }
  printf '%-8s %12s %14s %12s %14s %14s %12s\n' "$corpus" "$ours" "$theirs" "$ours_bytes" "$theirs_bytes" \
    "$(ratio "$theirs" "$ours")" "$(ratio "$ours_bytes" "$theirs_bytes")"
  rm -rf "$folder/in" "$folder/peer" "$folder/dist"
done
echo "(goals: speed ratio mscompress/mkdist at least 20, size ratio mkdist/mscompress at most 1)"

mkdir -p "$folder/in"
repeat_to $((1024 * 1024 * 1024)) /usr/share/dict/words
mv "$folder/corpus" "$folder/in/corpus.txt"
start=$(date +%s%N)
/usr/bin/time -f '%M' -o "$folder/peak" "$mkdist" --setup "$folder/setup" --item corpus.txt,Corpus "$folder/dist" "$folder/in/corpus.txt" 2>/dev/null
end=$(date +%s%N)
echo
echo "mkdist on a 1 GiB input: peak resident $(awk '{ printf "%.1f", $1 / 1024 }' "$folder/peak") MiB, $(( (end - start) / 1000000 )) ms   (goal: at most 64 MiB)"
