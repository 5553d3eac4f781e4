#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, unpacks it into a scratch
# root and runs the installed korvelctl from there.
set -euo pipefail
build="$1"
command -v dpkg-deb >/dev/null && command -v cpack >/dev/null && command -v lintian >/dev/null || exit 77
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/korvel_*.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6core6
dpkg-deb --field "$deb" Depends | grep -q qt6-translations-l10n
# A package that looks like a real one: lintian finds no error and no warning.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; exit 1; }
dpkg-deb -x "$deb" "$scratch/root"
for f in usr/bin/korvel usr/bin/korvelctl usr/share/applications/org.korvel.Korvel.desktop \
         usr/share/icons/hicolor/scalable/apps/org.korvel.Korvel.svg \
         usr/share/metainfo/org.korvel.Korvel.metainfo.xml \
         usr/share/man/man1/korvel.1.gz usr/share/man/man1/korvelctl.1.gz \
         usr/share/doc/korvel/copyright usr/share/doc/korvel/changelog.gz \
         usr/lib/systemd/system/korvel-serve.service; do
  [ -e "$scratch/root/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
export XDG_CONFIG_HOME="$scratch/config"
# The whole help first: grep -q stops reading at its match, and a help longer
# than one pipe write would then end korvelctl by SIGPIPE, which pipefail counts.
help=$("$scratch/root/usr/bin/korvelctl" --help)
grep -q read-settings <<<"$help"
# The service comes disabled: nothing links it into a target.
[ ! -e "$scratch/root/etc/systemd" ] || { echo "the package enables korvel-serve"; exit 1; }
