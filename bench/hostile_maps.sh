#!/usr/bin/env bash
# Time and peak memory of corvane-cli on hostile map files, against the picture's own
# size. Each map is rendered by scan (render), or read with the size given (build, with
# a stand-in generator that hands the map over as both "maze.txt" and "solution.txt").
# Prints one table row per map: what came of it, the picture, the elapsed time and the
# peak resident memory (/usr/bin/time), and the peak less the process's own baseline (a
# 3 x 3 map) and less the picture's bytes.
#
# Usage: bench/hostile_maps.sh [BUILD_BIN_DIR] [WORK_DIR]   (needs python3, /usr/bin/time)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
work="${2:-$(mktemp -d "${TMPDIR:-/tmp}/corvane-hostile.XXXXXX")}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
trap 'rm -rf "$work"' EXIT

# The maps: a 181 x 181 maze (363 x 363 characters, path cells "#") and its hostile forms.
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
def maze(w, h, eol=b"\r\n"):
    rows = []
    for r in range(2 * h + 1):
        row = bytearray()
        for c in range(2 * w + 1):
            er, ec = r % 2 == 0, c % 2 == 0
            row += b"+" if er and ec else b"-" if er else b"|" if ec else b"#"
        rows.append(bytes(row))
    return rows
def write(name, data):
    with open(os.path.join(work, name), "wb") as f:
        f.write(data)
big = maze(181, 181)
write("tiny.txt", b"\r\n".join(maze(1, 1)) + b"\r\n")
write("plain-181.txt", b"\r\n".join(big) + b"\r\n")
write("first-line-10M.txt", b"-" * 10_000_000 + b"\r\n" + b"\r\n".join(big) + b"\r\n")
write("100k-equal-lines.txt", b"+-+-+-+-+-+\r\n" * 100_000)
odd = bytes([0, 1, 7, 8, 11, 12, 27, 127, 128, 255])
rows = [bytes(odd[(i + j) % len(odd)] if ch == ord("#") else ch for j, ch in enumerate(row))
        for i, row in enumerate(big)]
write("nul-control-181.txt", b"\r\n".join(rows) + b"\r\n")
write("lone-cr-181.txt", b"\r".join(big) + b"\r")
ends = [b"\r\n", b"\n", b"\r"]
write("mixed-ends-181.txt", b"".join(row + ends[i % 3] for i, row in enumerate(big)))
small = maze(10, 10)
write("given-first-line-10M.txt", b"\r\n".join([small[0] + b"-" * 10_000_000] + small[1:]) + b"\r\n")
write("given-long-row.txt", b"\r\n".join(small[:5] + [small[5] + b"|" * 10_000_000] + small[6:]) + b"\r\n")
PY

# corvane-cli build finds its generator beside its own executable: a copy of it, and a
# stand-in generator that hands over the map named in $work/given.
mkdir -p "$work/bin"
cp "$bin/corvane-cli" "$work/bin/corvane-cli"
printf '#!/bin/sh\ncp "%s/given" maze.txt\ncp "%s/given" solution.txt\n' "$work" "$work" >"$work/bin/quendle"
chmod +x "$work/bin/quendle"

measure() {  # mode map -> "status seconds peak_kib first_line"
  local mode=$1 map=$2 out status
  rm -f "$work"/*.bmp
  if [ "$mode" = render ]; then
    cmd=("$work/bin/corvane-cli" render "$work/$map" "$work/out.bmp" --grid 5 --line 2)
  else
    cp "$work/$map" "$work/given"
    cmd=("$work/bin/corvane-cli" build 10 10 --grid 5 --line 2 --maze "$work/m.bmp" --solution "$work/s.bmp")
  fi
  status=0
  out=$(cd "$work" && /usr/bin/time -f "TIME %e %M" "${cmd[@]}" 2>&1) || status=$?
  local timing; timing=$(grep '^TIME ' <<<"$out" | tail -1)
  local first; first=$(grep -v '^TIME ' <<<"$out" | grep -v '^Maze Size' | head -1)
  first=${first//$work\//}
  first=${first#corvane-cli: }
  echo "$status ${timing#TIME } ${first:-ok}"
}

calc() { awk "BEGIN { printf \"%.1f\", $* }"; }

read -r _ _ base_kib _ < <(measure render tiny.txt)
echo "baseline (3 x 3 map): peak $(calc "$base_kib / 1024") MiB"
echo
printf '%-26s %-6s %9s %12s %7s %9s %9s %9s  %s\n' map mode "file MiB" "picture" "time s" "peak MiB" \
  "-base" "-picture" "result"
for entry in render:plain-181.txt render:first-line-10M.txt render:100k-equal-lines.txt \
             render:nul-control-181.txt render:lone-cr-181.txt render:mixed-ends-181.txt \
             build:given-first-line-10M.txt build:given-long-row.txt; do
  mode=${entry%%:*} map=${entry#*:}
  read -r status seconds kib result < <(measure "$mode" "$map")
  # The picture's pixels: a BMP written gives its size; a failure drew no picture.
  picture=0
  for bmp in "$work/out.bmp" "$work/m.bmp"; do
    if [ -f "$bmp" ]; then
      picture=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); w,h=struct.unpack("<ii",d[18:26]); print(w*abs(h))' "$bmp")
    fi
  done
  printf '%-26s %-6s %9s %12s %7s %9s %9s %9s  exit %s: %s\n' "$map" "$mode" \
    "$(calc "$(stat -c %s "$work/$map") / 1048576")" "$picture px" "$seconds" "$(calc "$kib / 1024")" \
    "$(calc "($kib - $base_kib) / 1024")" "$(calc "($kib - $base_kib) / 1024 - $picture / 1048576")" \
    "$status" "$result"
done
