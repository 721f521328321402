#!/usr/bin/env bash
# Whole-process speed and memory of corvane-cli render against writing a file of the
# picture's size durably with dd, in one run.
#   B1: a 181 x 181 maze (363 x 363 map) at grid 25, line 3: 9125 x 9125 pixels.
#   B2: a 10920 x 10920 map at grid 3: 32766 x 32766 pixels, the largest picture.
# Usage: bench/render_bench.sh [BUILD_BIN_DIR] [WORK_DIR]   (needs hyperfine, python3)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
work="${2:-$(mktemp -d "$root/build/bench.XXXXXX")}"
runs="${RUNS:-5}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
cli="$bin/corvane-cli"
quendle="$bin/quendle"
trap 'rm -f "$work"/*.bmp "$work"/dd.out' EXIT

median() {  # hyperfine's median of the one command in a JSON file
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$1"
}
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

make_maps() {
  (cd "$work" && "$quendle" --seed 1 181 181 >/dev/null && mv solution.txt b1.txt && rm -f maze.txt)
  if [ ! -f "$work/b2.txt" ]; then
    # 5459 x 5459 cells make a 10919-wide map; one column and one row more reach 10920.
    (cd "$work" && "$quendle" --seed 2 5459 5459 >/dev/null && rm -f maze.txt)
    python3 - "$work/solution.txt" "$work/b2.txt" <<'PY'
import sys
src, dst = sys.argv[1], sys.argv[2]
with open(src, "rb") as f, open(dst, "wb") as out:
    lines = f.read().split(b"\r\n")[:-1]
    for line in lines:
        out.write(line + b"|\r\n")
    out.write(lines[0] + b"+\r\n")
PY
    rm -f "$work/solution.txt"
  fi
}

bench() {  # name map grid line pixels_side cat_too
  local name=$1 map=$2 grid=$3 line=$4 side=$5 with_cat=$6
  local out="$work/$name.bmp"
  "$cli" render "$map" "$out" --grid "$grid" --line "$line" >/dev/null
  local bytes; bytes=$(stat -c %s "$out")
  local mib=$(( (bytes + 1048575) / 1048576 ))
  local baseline="dd if=/dev/zero of=$work/dd.out bs=1M count=$mib conv=fsync status=none"
  [ "$with_cat" = 1 ] && baseline="cat $map >/dev/null && $baseline"
  hyperfine --runs "$runs" --warmup 1 --export-json "$work/$name-cli.json" \
    "$cli render $map $out --grid $grid --line $line" >/dev/null
  hyperfine --runs "$runs" --warmup 1 --export-json "$work/$name-dd.json" "$baseline" >/dev/null
  local t_cli t_dd kib pixels
  t_cli=$(median "$work/$name-cli.json"); t_dd=$(median "$work/$name-dd.json")
  kib=$(peak_kib "$cli" render "$map" "$out" --grid "$grid" --line "$line")
  pixels=$(( side * side ))
  python3 - "$name" "$t_cli" "$t_dd" "$kib" "$pixels" "$bytes" <<'PY'
import sys
name, t_cli, t_dd, kib, pixels, size = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
peak = kib * 1024
target_ratio, slack_mib = (2, 32) if name == "B1" else (4, 64)
limit = 1.2 * pixels + slack_mib * 2**20
print(f"{name}: render {t_cli:.3f} s, baseline {t_dd:.3f} s, ratio {t_cli / t_dd:.2f} (target <= {target_ratio}); "
      f"peak {peak / 2**20:.1f} MiB = {peak / pixels:.3f} bytes/pixel, limit {limit / 2**20:.0f} MiB "
      f"(picture {pixels / 2**20:.1f} Mpixel, file {size / 2**20:.1f} MiB)")
PY
}

make_maps
echo "work folder: $work; $runs runs each; medians"
bench B1 "$work/b1.txt" 25 3 9125 0
bench B2 "$work/b2.txt" 3 1 32766 1
