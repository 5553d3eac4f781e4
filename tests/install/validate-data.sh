#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators.
set -euo pipefail
desktop="$1" metainfo="$2"
ran=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop"
  ran=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo"
  ran=1
fi
[ "$ran" -eq 1 ] || exit 77
