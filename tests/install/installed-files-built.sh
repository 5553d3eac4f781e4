#!/usr/bin/env bash
# Removes the files the build made only for installing, builds the target that
# scripts/package builds, and installs into a scratch root: an installed file
# that target does not make fails the install.
set -euo pipefail
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -f "$build"/data/*.gz
target=$(grep -o -- '--target [a-z_]*' "$(dirname "$0")/../../scripts/package" | cut -d' ' -f2)
[ -n "$target" ] || { echo "scripts/package names no target"; exit 1; }
cmake --build "$build" --target "$target" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; exit 1; }
cmake --install "$build" --prefix "$scratch/root" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; exit 1; }
for f in share/man/man1/korvel.1.gz share/man/man1/korvelctl.1.gz share/doc/korvel/changelog.gz; do
  [ -s "$scratch/root/$f" ] || { echo "not installed: $f"; exit 1; }
done
