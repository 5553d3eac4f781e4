#!/bin/sh
# The AT-SPI check of the form's lists in a D-Bus session of its own on a
# virtual X display. Skipped (77) where the tools are not installed.
set -eu
for tool in dbus-run-session xvfb-run /usr/bin/python3; do
  command -v "$tool" >/dev/null 2>&1 || exit 77
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || exit 77
here=$(dirname "$0")
# The check reads no dates; under a faked clock (the suite's second pass)
# Python's sleeps fail, so the checker and its window keep the real one.
case "${LD_PRELOAD:-}" in
  *faketime*) unset LD_PRELOAD ;;
esac
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" \
  /usr/bin/python3 "$here/combo_lists.py" "$1"
