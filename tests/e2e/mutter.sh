#!/usr/bin/env bash
# The program on GNOME's compositor: headless mutter with XWayland, the program started as a
# GNOME session starts it (DISPLAY and WAYLAND_DISPLAY both set, QT_QPA_PLATFORM unset). The
# checks run as mutter's session program (mutter/session.sh), which gets both displays from it.
#
#   mutter.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here, mutter or a tool missing
# or mutter not starting (77 instead for a missing tool with TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/cannot_run.sh"
need_tools mutter Xwayland dbus-run-session xdotool wmctrl xprop xwininfo
here="$(cd "$(dirname "$0")" && pwd)"
run=$(mktemp -d /tmp/tarnwick-mutter.XXXXXX)
trap 'rm -rf "$run"' EXIT
export XDG_RUNTIME_DIR="$run/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# XWayland puts its socket there; a fresh machine may not have the folder yet.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The session runs on the bus of dbus-run-session: lib.sh starts none of its own there.
export TARNWICK_OWN_BUS=1
# Below the suite's own time limit, so that a hang still shows the compositor's log.
timeout 270 dbus-run-session -- mutter --headless --wayland --virtual-monitor 1600x900 \
  --wayland-display="tarnwick-mutter-$$" -- \
  bash "$here/mutter/session.sh" "$1" "$2" "$3" "$run/result" >"$run/mutter.log" 2>&1
status=$?
if [ ! -s "$run/result" ]; then
  echo "  FAIL the compositor (mutter) did not start or ended without a result (status $status)"
  tail -20 "$run/mutter.log"
  exit 1
fi
cat "$run/result"
grep -q '^all mutter checks passed' "$run/result" || exit 1
