# Shared by the end-to-end scripts: starts Xvfb and openbox on a free display, and gives the
# helpers that find, measure, click and close the program's windows from outside.
#
#   source lib.sh <tarnwick executable> <sample data folder> <program version>
#
# E2E_SCREEN (default 1280x1024) sets the size of the X server's screen.
# A script that sources it exits 77 (skipped) when no X server can be started.

exe="$1"
data="$2"
version="$3"
for tool in xdotool wmctrl xprop xwininfo $([ "${E2E_DISPLAY:-}" == keep ] || echo Xvfb openbox); do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed, so no X server can be started for the end-to-end tests"
    exit 77
  fi
done

work=$(mktemp -d /tmp/tarnwick-e2e.XXXXXX)
# A session's own runtime folder holds its compositor's socket: kept with its display.
if [ "${E2E_DISPLAY:-}" != keep ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# E2E_DISPLAY=keep: the display (and window manager) of the session the script runs in, as under
# a Wayland compositor's XWayland; otherwise a new Xvfb with openbox.
if [ "${E2E_DISPLAY:-}" != keep ]; then
  # A free display number: the first without a lock file.
  display=90
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  export DISPLAY=":$display"
  Xvfb "$DISPLAY" -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb could not be started"
    exit 77
  fi
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # Wait until the window manager manages the screen: a window mapped before that is adopted later
  # with its frame around its old place.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  sleep 0.5
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
fi

failures=0
check() {  # check <what> <expected> <actual>
  if [ "$2" == "$3" ]; then
    echo "  ok   $1"
  else
    echo "  FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

# Window id by exact title (xdotool's search is a case-insensitive regex).
window_id() {
  local title="$1" id
  for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$title" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
wait_window() {  # wait_window <title> [seconds]
  local i
  for i in $(seq $((${2:-10} * 10))); do
    window_id "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Outer bounds "x y w h" of a window: client geometry plus the frame extents.
outer() {
  local id=$1 x y w h ext l r t b
  eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  ext=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
  # xdotool reports the frame's corner for managed windows; wmctrl the client's. Use xwininfo.
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  echo "$((x - l)) $((y - t)) $((WIDTH + l + r)) $((HEIGHT + t + b))"
}
# A message box of the program: a dialog window titled like the application, "Tarnwick" at first.
box_title="Tarnwick"
box_id() {  # box_id [caption]: by default $box_title
  local id
  for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "${1:-$box_title}" ] || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q DIALOG && { echo "$id"; return 0; }
  done
  return 1
}
wait_box() {
  local i
  for i in $(seq $((${1:-10} * 10))); do box_id && return 0; sleep 0.1; done
  return 1
}
# Clicks at a point of a window's client area.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo yes || echo no; }

app="$work/app"
start_app() {
  (cd "$app" && exec ./tarnwick >"$work/app.log" 2>&1) &
  app_pid=$!
}
close_app() {  # graceful close of the map window, so its close step runs
  wmctrl -i -c "$(printf 0x%x "$1")"
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  echo "  FAIL the program did not end after its map window was closed"
  failures=$((failures + 1))
  kill "$app_pid" 2>/dev/null
}
fresh_app() {
  rm -rf "$app"
  mkdir -p "$app"
  cp "$exe" "$app/tarnwick"
  cp -r "$data/." "$app/"
}

map_title="Tarnwick Ver$version"
first_key=$(head -n1 "$data/DataTable.ini" | cut -d= -f1)
mob_title="  $first_key"


# placement helpers

# Keeps both cores busy for at most `seconds` (default 120), as a loaded machine would be; the
# load ends with busy_stop or, at the latest, when the script exits.
busy_pids=()
busy_start() {
  local i
  for i in 1 2; do
    timeout "${1:-120}" sh -c 'while :; do :; done' &
    busy_pids+=($!)
    pids+=($!)
  done
}
busy_stop() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  busy_pids=()
}
# Splits the screen into two monitors side by side, the left one primary: <width> <height> each.
# Monitors set so last only while a client (the window manager) stays connected.
split_monitors() {
  xrandr --setmonitor TARNWICK-LEFT "$1/300x$2/300+0+0" screen >/dev/null &&
    xrandr --setmonitor TARNWICK-RIGHT "$1/300x$2/300+$1+0" none >/dev/null
}
# The client rectangle "x y w h" of a window.
client_rect() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}
# The frame extents "left right top bottom" the window manager put around a window.
frame_extents() {
  local ext
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  tr ',' ' ' <<<"${ext:-0,0,0,0}"
}
# Drags with the left button from a point of a window's client area by (dx, dy) screen pixels,
# in steps as a hand does.
drag_by() {  # drag_by <id> <x> <y> <dx> <dy>
  local id=$1 x y i steps=10
  read -r x y _ _ <<<"$(client_rect "$id")"
  x=$((x + $2)); y=$((y + $3))
  xdotool mousemove "$x" "$y"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for i in $(seq $steps); do
    xdotool mousemove -- $((x + $4 * i / steps)) $((y + $5 * i / steps)); sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1; sleep 0.3
}
# Chooses the n-th command of the context menu opened by a right click at a point of a window's
# client area (separators do not count).
menu_command() {  # menu_command <id> <x> <y> <n>
  local x y
  read -r x y _ _ <<<"$(client_rect "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click 3; sleep 0.5
  xdotool key --delay 80 $(printf 'Down %.0s' $(seq "$4")) Return
}
# The thirteen settings as "KEY=value" lines, in a fixed order.
settings_keys() {
  local key
  for key in TOP LEFT INDEX WIDTH D_LEFT D_TOP D_WIDTH D_HEIGHT STAY_TOP VIEW_STYLE ALPHABLEND ALPHA_VALUE SELLIST_VIEW; do
    grep -a -m1 "^$key=" "$1" | tr -d '\r'
  done
}
