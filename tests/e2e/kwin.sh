#!/usr/bin/env bash
# The program on KDE Plasma's compositor: headless KWin (kwin_wayland --virtual with XWayland),
# started as a Plasma session starts it (DISPLAY and WAYLAND_DISPLAY set, QT_QPA_PLATFORM unset).
# While another X11 program (xmessage) is the active window, both of the program's windows must
# stay shown, above others. KWin is asked through a script loaded over D-Bus, which reports each
# window's caption, geometry, keep-above, hidden and active state.
#
#   kwin.sh <tarnwick executable> <sample data folder> <program version>
#
# KWin refuses to start as root from its packaged binary (it carries a file capability), so a
# copy is run. Exit 0: passed; 1: a check failed or the suite cannot run here, KWin or a tool
# missing or KWin not starting (77 instead for a missing tool with TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
exe="$1"
data="$2"
version="$3"
source "$(dirname "$0")/cannot_run.sh"
need_tools kwin_wayland dbus-run-session dbus-send xdotool xmessage
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d /tmp/tarnwick-kwin.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p /tmp/.X11-unix 2>/dev/null
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
mkdir -p "$work/app"
cp "$exe" "$work/app/tarnwick"
cp -r "$data/." "$work/app/"
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_COMPOSE=Q
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The checks run as KWin's session program, which gets DISPLAY and WAYLAND_DISPLAY from it.
# Below the suite's own time limit, so that a hang still shows the compositor's log.
timeout 100 dbus-run-session -- "$work/kwin_wayland" --virtual --xwayland --no-lockscreen \
  --socket "tarnwick-kwin-$$" --width 1600 --height 900 \
  --exit-with-session "bash $here/kwin/session.sh $work $version" >"$work/kwin.log" 2>&1
status=$?
cat "$work/result" 2>/dev/null || { echo "  FAIL the compositor (KWin) did not start or ended without a result (status $status)"; tail -20 "$work/kwin.log"; exit 1; }
grep -q '^  FAIL' "$work/result" && { echo "--- program output"; cat "$work/app.log" 2>/dev/null; exit 1; }
echo "all KWin checks passed"
