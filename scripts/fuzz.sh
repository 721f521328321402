#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for a given time or number of
# executions, then prints per target the executions and the findings. Exits 1 when any
# target found something; its reproducers are in the target's artifacts folder, and
# `<build>/bin/fuzz_<target> FILE` replays one.
#
#   scripts/fuzz.sh                         # every target, 60 s each, one process
#   scripts/fuzz.sh --time 30 map settings  # two targets, 30 s each
#   scripts/fuzz.sh --runs 10000000 --jobs 14
#
# Options: --time SECONDS | --runs N (per target), --jobs N (parallel fuzzing processes
# sharing the runs), --no-build. FUZZ_BUILD_DIR (default build-fuzz) and CXX_FUZZ (default clang++-14)
# choose the build. New inputs go to <build>/fuzz-runs/<target>/corpus; the committed seeds
# in fuzz/corpus/<target> are only read.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
all_targets=(map settings quendle_arguments)

limit=(-max_total_time=60)
limit_text="60 s"
jobs=1
build_first=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); limit_text="$2 s"; shift 2 ;;
    --runs) limit=(-runs="$2"); limit_text="$2 runs"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --no-build) build_first=0; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

if [ "$build_first" -eq 1 ]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++-14}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_FUZZ=ON -DCORVANE_BUILD_GUI=OFF \
    -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
fi

found_any=0
summary=()
for target in "${targets[@]}"; do
  program="$build/bin/fuzz_$target"
  [ -x "$program" ] || { echo "fuzz.sh: no fuzz target $target ($program)" >&2; exit 2; }
  work="$build/fuzz-runs/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/last-run.log"
  seeds="$root/fuzz/corpus/$target"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/")
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  run_limit=("${limit[@]}")
  if [ "$jobs" -gt 1 ]; then
    # Independent processes on one shared corpus, each with its share of the runs; one
    # that finds something stops, the others go on.
    options+=(-jobs="$jobs" -workers="$jobs")
    case "${limit[0]}" in -runs=*) run_limit=(-runs=$(( (${limit[0]#-runs=} + jobs - 1) / jobs ))) ;; esac
    rm -f "$work"/fuzz-*.log
  fi
  before=$(find "$work/artifacts" -type f | wc -l)
  echo "== fuzz_$target: $limit_text, $jobs process(es)"
  start=$(date +%s)
  status=0
  # Findings are counted from the artifacts below, so the status only tells whether it ran.
  (cd "$work" && "$program" "${options[@]}" "${run_limit[@]}" "$work/corpus" "$seeds") >"$log" 2>&1 || status=$?
  seconds=$(( $(date +%s) - start ))
  # With --jobs, libFuzzer copies each process's log into its own when that one ends.
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' |
         awk '{ sum += $1 } END { print sum + 0 }')
  findings=$(( $(find "$work/artifacts" -type f | wc -l) - before ))
  if [ "$findings" -eq 0 ] && [ "$status" -ne 0 ]; then
    findings=1  # it stopped without writing a reproducer (a sanitizer report in startup, say)
  fi
  if [ "$findings" -gt 0 ]; then
    found_any=1
    grep -E 'ERROR|FINDING|SUMMARY|runtime error' "$log" | head -20 || true
    echo "   reproducers: $work/artifacts (log: $log)"
  fi
  corpus=$(find "$work/corpus" -type f | wc -l)
  summary+=("$(printf '%-18s %14s %8s %9s %8s %8s' "$target" "$runs" "${seconds}s" \
    "$(( runs / (seconds > 0 ? seconds : 1) ))" "$corpus" "$findings")")
done

echo
printf '%-18s %14s %8s %9s %8s %8s\n' target executions time exec/s corpus findings
printf '%s\n' "${summary[@]}"
exit "$found_any"
