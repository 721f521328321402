#!/usr/bin/env bash
# The whole way from a fresh Debian machine: installs what is missing, builds, and
# renders the example maps to BMP pictures in out/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cli="${BUILD_DIR:-$root/build}/bin/corvane-cli"
mkdir -p "$root/out"
for map in "$root"/examples/*.txt; do
  name="$(basename "$map" .txt)"
  echo "== $name"
  "$cli" render "$map" "$root/out/$name.bmp" --grid 10 --line 2
done
echo "Pictures in $root/out/"
