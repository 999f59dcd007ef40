# Timing for the benchmark scripts, sourced by them (bash).
#
#   runs=7
#   before_each_run() { rm -f "$out"; }   # optional, outside the time
#   ours=$(best_ms "$tool" expand "$packed" "$out")
#   echo "ours/cat $(ratio "$ours" "$plain")"

# The best wall time in milliseconds of $runs runs of "$@" (its output thrown away).
best_ms() {
  local best="" start end us
  for _ in $(seq "$runs"); do
    if declare -F before_each_run >/dev/null; then before_each_run; fi
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

# $1 / $2 with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
