#!/usr/bin/env bash
# The whole way from a fresh Debian machine: installs what is missing, builds, renders
# the example maps to BMP pictures in out/, and opens the window (under Xvfb when there
# is no display, so the window can be looked at with a screenshot).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin="${BUILD_DIR:-$root/build}/bin"
mkdir -p "$root/out"
for map in "$root"/examples/*.txt; do
  name="$(basename "$map" .txt)"
  echo "== $name"
  "$bin/corvane-cli" render "$map" "$root/out/$name.bmp" --grid 10 --line 2
done
echo "Pictures in $root/out/"

cd "$root/out"  # Build Maze leaves maze.txt and solution.txt in the working folder
if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/corvane"
fi
echo "No display: opening the window under Xvfb for 5 seconds, screenshot in out/window.png"
xvfb-run -a -s "-screen 0 640x480x24" bash -c \
  "'$bin/corvane' & pid=\$!; sleep 3; import -window root '$root/out/window.png' 2>/dev/null || true; kill \$pid"
