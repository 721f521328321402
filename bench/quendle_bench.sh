#!/usr/bin/env bash
# Whole-process speed and memory of the maze generator against writing the same bytes
# durably with dd into the same folder, in one run:
#   every algorithm at 1000 x 1000 cells;
#   the default algorithm (backtracker) also at 16383 x 16383, the largest size.
# The baseline writes two files of the sizes of maze.txt and solution.txt with
# dd bs=1M conv=fsync. Times are hyperfine medians; peak memory is the maximum resident
# set size that /usr/bin/time -v reports, also per cell.
#
# Usage: bench/quendle_bench.sh [QUENDLE] [WORK_DIR]
#   QUENDLE   the program (default build/bin/quendle)
#   WORK_DIR  where the files go (default a new folder under build/, or under /tmp);
#             the largest size needs 4.3 GB free there
# Environment: RUNS (default 10) runs per small case, BIG_RUNS (default 3) at the
# largest size, SKIP_LARGEST=1 to leave the largest size out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
quendle="$(realpath "${1:-$root/build/bin/quendle}")"
runs="${RUNS:-10}"
big_runs="${BIG_RUNS:-3}"
for tool in hyperfine python3 /usr/bin/time dd; do
  command -v "$tool" >/dev/null || { echo "quendle_bench: needs $tool" >&2; exit 1; }
done
[ -x "$quendle" ] || { echo "quendle_bench: no program at $quendle (build the target quendle)" >&2; exit 1; }

made_work=0
if [ $# -ge 2 ]; then
  work="$2"
  mkdir -p "$work"
else
  work="$(mktemp -d "$root/build/quendle-bench.XXXXXX" 2>/dev/null || mktemp -d /tmp/quendle-bench.XXXXXX)"
  made_work=1
fi
work="$(realpath "$work")"
cleanup() {
  rm -f "$work"/maze.txt "$work"/solution.txt "$work"/dd.1 "$work"/dd.2 "$work"/*.bench.json
  if [ "$made_work" = 1 ]; then rmdir "$work" 2>/dev/null || true; fi
}
trap cleanup EXIT

median() {  # the median of the one command in a hyperfine JSON file
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$1"
}
quiet() {  # runs a command silently, showing what it said only when it fails
  "$@" >"$work/log.bench.json" 2>&1 || { cat "$work/log.bench.json" >&2; return 1; }
}
peak_kib() {  # maximum resident set size of one run, in KiB
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

bench() {  # height width algorithm runs
  local height=$1 width=$2 algorithm=$3 n=$4 name="${1}x${2}-$3"
  local run=("$quendle" --seed 1 --algorithm "$algorithm" "$height" "$width")
  cd "$work"
  local kib; kib=$(peak_kib "${run[@]}")  # also leaves the files, whose sizes the baseline takes
  local maze_bytes solution_bytes
  maze_bytes=$(stat -c %s maze.txt)
  solution_bytes=$(stat -c %s solution.txt)
  local baseline="dd if=/dev/zero of=dd.1 bs=1M count=$maze_bytes iflag=count_bytes conv=fsync status=none"
  baseline+=" && dd if=/dev/zero of=dd.2 bs=1M count=$solution_bytes iflag=count_bytes conv=fsync status=none"
  quiet hyperfine --shell=none --runs "$n" --warmup 1 --export-json "$name-quendle.bench.json" "${run[*]}"
  quiet hyperfine --runs "$n" --warmup 1 --export-json "$name-dd.bench.json" "$baseline"
  rm -f dd.1 dd.2
  python3 - "$height x $width" "$algorithm" "$(median "$name-quendle.bench.json")" \
    "$(median "$name-dd.bench.json")" "$kib" "$((height * width))" "$((maze_bytes + solution_bytes))" <<'PY'
import sys
size, algorithm, t_q, t_dd, kib, cells, total = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
peak = kib * 1024
print(f"{size:<15} {algorithm:<12} {t_q:9.3f} s {t_dd:9.3f} s {t_q / t_dd:7.2f}   "
      f"{peak / 2**20:8.1f} MiB = {peak / cells:6.2f} bytes/cell   ({total / 2**20:.1f} MiB written)")
PY
  cd - >/dev/null
}

echo "quendle: $quendle"
echo "work folder: $work; medians of $runs runs ($big_runs at the largest size)"
echo "target: the default algorithm at 1000 x 1000 within 3 x dd; at most 16 bytes per cell"
printf '%-15s %-12s %11s %11s %7s   %s\n' "cells" "algorithm" "quendle" "dd" "ratio" "peak memory"
for algorithm in backtracker prim kruskal wilson; do
  bench 1000 1000 "$algorithm" "$runs"
done
if [ "${SKIP_LARGEST:-0}" != 1 ]; then
  bench 16383 16383 backtracker "$big_runs"
fi
