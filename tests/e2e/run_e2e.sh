#!/usr/bin/env bash
# End-to-end tests: the built program in a temporary folder with its data, on a real X server
# (Xvfb) with an EWMH window manager (openbox), driven and observed from outside.
#
#   run_e2e.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed; 77: no X server could be started (skipped).
set -uo pipefail

exe="$1"
data="$2"
version="$3"
for tool in Xvfb openbox xdotool wmctrl xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed, so no X server can be started for the end-to-end tests"
    exit 77
  fi
done

work=$(mktemp -d /tmp/tarnwick-e2e.XXXXXX)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number: the first without a lock file.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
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

echo "first start without a settings file"
fresh_app
(cd "$app" && find . -type f -exec md5sum {} + | sort -k2 | grep -v ' ./tarnwick$') >"$work/before.md5"
start_app
if ! wait_window "$map_title" >/dev/null || ! wait_window "$mob_title" >/dev/null; then
  echo "  FAIL windows did not appear"; cat "$work/app.log"; exit 1
fi
sleep 1.5
map=$(window_id "$map_title"); mob=$(window_id "$mob_title")
check "map window outer bounds" "0 0 300" "$(outer "$map" | cut -d' ' -f1-3)"
check "mob window outer bounds" "300 0 770 200" "$(outer "$mob")"
check "map window stays on top" yes "$(above "$map")"
check "mob window stays on top" yes "$(above "$mob")"

echo "moving the mob window near the map window's right edge docks it"
map_right=$(outer "$map" | awk '{print $1 + $3}')
wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((map_right + 25)),450,-1,-1"
sleep 1
check "docked to the right edge" "$map_right 450" "$(outer "$mob" | cut -d' ' -f1-2)"

echo "the map search dialog finds maps and loads the chosen one"
eval "$(xdotool getwindowgeometry --shell "$map" | grep HEIGHT)"
click_at "$map" 257 $((HEIGHT - 15))  # ﾏｯﾌﾟ on the selection bar
if dialog=$(wait_window "マップ検索" 5); then
  read -r mob_x mob_y mob_w mob_h <<<"$(outer "$mob")"
  check "dialog placed below the mob window" "$mob_x $((mob_y + mob_h))" "$(outer "$dialog" | cut -d' ' -f1-2)"
  click_at "$dialog" 40 41    # Mobの種族が全て一致
  click_at "$dialog" 286 281  # 検索
  # The sample's list with a blank line ends the search with the list error, after the maps
  # found before it.
  box_title="$map_title"
  if box=$(wait_box 5); then
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
  fi
  box_title="Tarnwick"
  sleep 0.5
  click_at "$dialog" 40 177   # the first result
  check "mob window shows the chosen map" yes "$(wait_window "  bandit_camp" 5 >/dev/null && echo yes || echo no)"
  wmctrl -i -c "$(printf 0x%x "$dialog")"
  sleep 0.5
  check "closing the dialog only hides it" yes "$(kill -0 "$app_pid" && echo yes || echo no)"
else
  echo "  FAIL the map search dialog did not open"; failures=$((failures + 1))
fi

echo "a graceful close writes all thirteen keys"
close_app "$map"
ini="$app/tarnwick.ini"
keys=$(grep -oE '^[A-Z_]+=' "$ini" | tr -d '=' | tr '\n' ' ')
check "keys in order" "TOP LEFT INDEX WIDTH D_LEFT D_TOP D_WIDTH D_HEIGHT STAY_TOP VIEW_STYLE ALPHABLEND ALPHA_VALUE SELLIST_VIEW " "$keys"
check "D_LEFT written" "D_LEFT=$map_right" "$(grep -m1 '^D_LEFT=' "$ini" | tr -d '\r')"
# The result chosen in the search dialog is the selector's entry.
chosen=$(($(grep -an '^bandit_camp=' "$data/DataTable.ini" | cut -d: -f1) - 1))
check "INDEX of the chosen map" "INDEX=$chosen" "$(grep -m1 '^INDEX=' "$ini" | tr -d '\r')"

echo "a second start restores the settings"
printf '[OPTION]\r\nTOP=100\r\nLEFT=120\r\nINDEX=1\r\nWIDTH=320\r\nD_LEFT=50\r\nD_TOP=600\r\nD_WIDTH=640\r\nD_HEIGHT=240\r\nSTAY_TOP=0\r\nVIEW_STYLE=2\r\nALPHABLEND=0\r\nALPHA_VALUE=196\r\nSELLIST_VIEW=1\r\n' >"$ini"
second_key=$(sed -n 2p "$data/DataTable.ini" | cut -d= -f1)
start_app
wait_window "  $second_key" >/dev/null || { echo "  FAIL no mob window for the second map"; failures=$((failures + 1)); }
sleep 1.5
map=$(window_id "$map_title"); mob=$(window_id "  $second_key")
check "map window position and width" "120 100 320" "$(outer "$map" | cut -d' ' -f1-3)"
check "mob window in the Detail layout's width" "50 600 1200 240" "$(outer "$mob")"
check "map window not on top" no "$(above "$map")"
close_app "$map"

echo "a stored position off the screen is corrected"
printf '[OPTION]\r\nLEFT=-50\r\nTOP=5000\r\n' >"$ini"
start_app
wait_window "$map_title" >/dev/null
sleep 1.5
map=$(window_id "$map_title")
read -r x y w h <<<"$(outer "$map")"
check "clamped to the left edge" 0 "$x"
# Clamped with the laid-out height (417), before the fit made the window lower.
check "clamped to the work area's bottom" 607 "$y"
close_app "$map"

echo "a run that uses every window"
# The client rectangle "x y w h" of a window; the controls' places below are client pixels.
client() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}
click_at() { timeout 5 xdotool mousemove "$1" "$2" click "${3:-1}" 2>/dev/null; sleep 0.4; }
dismiss_boxes() {  # answers every error box that is open; prints how many there were
  local n=0 box i
  while :; do
    box=""
    for i in $(seq 10); do
      box=$(box_id "$map_title") && break
      sleep 0.1
    done
    [ -n "$box" ] || break
    timeout 5 xdotool windowactivate --sync "$box" key Return 2>/dev/null
    n=$((n + 1))
    sleep 0.5
    [ $n -ge 5 ] && break
  done
  echo $n
}
alive() { kill -0 "$app_pid" 2>/dev/null && echo yes || echo no; }
rm -f "$ini"
start_app
if wait_window "$map_title" >/dev/null && wait_window "$mob_title" >/dev/null; then
  sleep 1.5
  map=$(window_id "$map_title"); mob=$(window_id "$mob_title")
  read -r mx my mw mh <<<"$(client "$map")"
  # Map window: the next map by keyboard in the selector.
  click_at $((mx + 100)) $((my + mh - 13))
  timeout 5 xdotool key Down 2>/dev/null; sleep 1
  dismiss_boxes >/dev/null
  # Mob window: sort by the name column and by HP, then rest on the first row for its hint.
  mob=$(xdotool search --onlyvisible --name '^  ' 2>/dev/null | head -1)
  read -r bx by bw bh <<<"$(client "${mob:-0}")"
  click_at $((bx + 30)) $((by + 10))
  click_at $((bx + 300)) $((by + 10))
  dismiss_boxes >/dev/null
  timeout 5 xdotool mousemove $((bx + 40)) $((by + 30)) 2>/dev/null; sleep 1.5
  # Map search: one race, search, answer its error if the data has one, choose the first map.
  # (The map window's height follows the picture: its bar is found afresh.)
  read -r mx my mw mh <<<"$(client "$map")"
  click_at $((mx + 257)) $((my + mh - 12))
  if dialog=$(wait_window "マップ検索" 5); then
    read -r dx dy dw dh <<<"$(client "$dialog")"
    click_at $((dx + 14)) $((dy + 41))
    click_at $((dx + 286)) $((dy + 281))
    dismiss_boxes >/dev/null
    click_at $((dx + 100)) $((dy + 177))
    dismiss_boxes >/dev/null
    check "map search dialog used" yes "$(alive)"
  else
    echo "  FAIL the map search dialog did not open"; failures=$((failures + 1))
  fi
  # Mob search: a part of a name, search, choose the first map.
  read -r mx my mw mh <<<"$(client "$map")"
  click_at $((mx + 283)) $((my + mh - 12))
  if dialog=$(wait_window "Mob検索" 5); then
    read -r dx dy dw dh <<<"$(client "$dialog")"
    click_at $((dx + 211)) $((dy + 26))
    timeout 5 xdotool type --delay 50 'ポム' 2>/dev/null
    click_at $((dx + 286)) $((dy + 281))
    click_at $((dx + 100)) $((dy + 150))
    dismiss_boxes >/dev/null
    check "mob search dialog used" yes "$(alive)"
  else
    echo "  FAIL the mob search dialog did not open"; failures=$((failures + 1))
  fi
  check "program still running after using every window" yes "$(alive)"
  close_app "$(window_id "$map_title")"
else
  echo "  FAIL windows did not appear"; failures=$((failures + 1))
  kill "$app_pid" 2>/dev/null
fi

echo "a settings write killed during the close step leaves the old file or a whole new one"
old_ini=$'; keep me\r\n[OPTION]\r\nLEFT=10\r\nTOP=10\r\n[Other]\r\nkeep=1\r\n'
for round in 1 2 3 4 5 6; do
  printf '%s' "$old_ini" >"$ini"
  start_app
  wait_window "$map_title" >/dev/null
  sleep 1
  wmctrl -i -c "$(printf 0x%x "$(window_id "$map_title")")"
  sleep "0.0$((round * 15 % 100))"
  kill -9 "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  now=$(cat "$ini"; echo x)
  now=${now%x}
  state=broken
  if [ "$now" == "$old_ini" ]; then
    state=whole
  elif [ "$(grep -cE '^(TOP|LEFT|INDEX|WIDTH|D_LEFT|D_TOP|D_WIDTH|D_HEIGHT|STAY_TOP|VIEW_STYLE|ALPHABLEND|ALPHA_VALUE|SELLIST_VIEW)=' "$ini")" == 13 ] &&
    grep -q '^; keep me' "$ini" && grep -q '^keep=1' "$ini" && [ "${now: -2}" == $'\r\n' ]; then
    state=whole
  fi
  check "round $round: settings file whole" whole "$state"
done

echo "the data folder is unchanged after a run"
(cd "$app" && find . -type f -exec md5sum {} + | sort -k2 | grep -v -e ' ./tarnwick$' -e ' ./tarnwick.ini$' -e ' ./tarnwick.ini.tmp$') >"$work/after.md5"
check "data files byte-identical" "" "$(diff "$work/before.md5" "$work/after.md5")"

echo "a missing table file shows its message and the program keeps running"
rm "$app/MobTable.ini"
start_app
if box=$(wait_box); then
  check "message box shown" yes yes
  xdotool windowactivate --sync "$box" key Return 2>/dev/null
  sleep 1
  # Then the mob window's first show finds no selected map: the list error.
  if box=$(wait_box 5); then
    check "list error shown" yes yes
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
  else
    echo "  FAIL no list error box"; failures=$((failures + 1))
  fi
  sleep 1
  check "the list error is shown once" no "$(box_id >/dev/null && echo yes || echo no)"
  dismiss_boxes >/dev/null
  check "program still running" yes "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
  check "map window titled Tarnwick" yes "$(wmctrl -l | grep -qE ' Tarnwick$' && echo yes || echo no)"
else
  echo "  FAIL no message box"; failures=$((failures + 1))
fi
kill "$app_pid" 2>/dev/null

if [ "$failures" -gt 0 ]; then
  echo "$failures end-to-end check(s) failed"
  echo "--- program output"; cat "$work/app.log"
  exit 1
fi
echo "all end-to-end checks passed"
