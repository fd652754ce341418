#!/usr/bin/env bash
# The program on GNOME's compositor: headless mutter with XWayland, the program started as a
# GNOME session starts it (DISPLAY and WAYLAND_DISPLAY both set, QT_QPA_PLATFORM unset). The
# checks run as mutter's session program (mutter/session.sh), which gets both displays from it.
#
#   mutter.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed; 77: mutter or a tool is missing (skipped).
set -uo pipefail
for tool in mutter Xwayland dbus-run-session xdotool wmctrl xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done
here="$(cd "$(dirname "$0")" && pwd)"
run=$(mktemp -d /tmp/tarnwick-mutter.XXXXXX)
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# XWayland puts its socket there; a fresh machine may not have the folder yet.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
timeout 420 dbus-run-session -- mutter --headless --wayland --virtual-monitor 1600x900 \
  --wayland-display="tarnwick-mutter-$$" -- \
  bash "$here/mutter/session.sh" "$1" "$2" "$3" "$run/result" >"$run/mutter.log" 2>&1
status=$?
if [ ! -s "$run/result" ]; then
  echo "  FAIL mutter ended without a result (status $status)"
  tail -20 "$run/mutter.log"
  exit 1
fi
cat "$run/result"
grep -q '^all mutter checks passed' "$run/result" || exit 1
