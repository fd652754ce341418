#!/usr/bin/env bash
# Runs inside a headless mutter session (see ../mutter.sh):
#   session.sh <tarnwick executable> <sample data folder> <program version> <result file>
# Through XWayland with real input: saved places, docking, dragging, keep-above, frameless,
# opacity, a missing-table box, and places written at close. Then natively, with DISPLAY naming
# no X server: the program falls back to Wayland, shows both windows and keeps the stored places.
set -uo pipefail
result="$4"
exec >"$result" 2>&1
# The compositor's runtime folder holds its socket: kept past lib.sh, which makes its own.
session_runtime="$XDG_RUNTIME_DIR"
source "$(dirname "$0")/../lib.sh"
export XDG_RUNTIME_DIR="$session_runtime"
display_pids=("$PPID")  # the compositor, which quiet watches beside the program
use_program "$1" "$2" "$3"
# mutter is the window manager, and its XWayland the X server: watched as start_x watches its own.
watch_display "XWayland $DISPLAY" "$(pgrep -x -P "$PPID" Xwayland | head -n1)" \
  "$(dirname "$result")/mutter.log" mutter "$PPID" "$(dirname "$result")/mutter.log"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
here="$(cd "$(dirname "$0")" && pwd)"
map_pos() { outer "$(window_id "$map_title")" | cut -d' ' -f1-2; }
ini="$app/tarnwick.ini"
echo "mutter $(mutter --version 2>/dev/null | head -1 | awk '{print $2}'): DISPLAY=$DISPLAY WAYLAND_DISPLAY=$WAYLAND_DISPLAY"

for load in idle busy; do
  echo "through XWayland ($load)"
  [ "$load" == busy ] && busy_start 150
  fresh_app
  write_settings
  start_windows "" 20 || continue
  check "saved place of the map window restored" "120 100 300" "$(outer "$map" | cut -d' ' -f1-3)"
  check "saved place of the mob window restored" "420 100 770 200" "$(outer "$mob")"
  check "map window kept above" yes "$(above "$map")"
  check "mob window kept above" yes "$(above "$mob")"
  # Docking: 40 pixels from the map window's right edge docks, 41 does not. Low enough that no
  # edge of the map window is near vertically.
  read -r mx my mw mh <<<"$(outer "$map")"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((mx + mw + 40)),600,-1,-1"
  check_soon "40 px right of the map window: docked" "$((mx + mw)) 600" outer_pos "$mob"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((mx + mw + 41)),600,-1,-1"
  check_soon "41 px right of the map window: not docked" "$((mx + mw + 41)) 600" outer_pos "$mob"
  # Dragging the picture moves the window by the cursor's way.
  # (Upwards: the mob window's top, left alone, stays beyond the docking band of its bottom.)
  drag_by "$map" 80 60 150 -50
  check_soon "dragged by (150, -50)" "$((mx + 150)) $((my - 50))" map_pos
  read -r mx my _ _ <<<"$(outer "$(window_id "$map_title")")"
  # Frameless and back through the menu: the frame goes, the place stays.
  menu_command "$(window_id "$map_title")" 60 60 5  # 選択リスト表示
  # mutter keeps announcing the extents of the frame it took away: the client itself is looked at.
  check_soon "frameless: the picture alone stands at the outer place" "$mx $my" \
    eval 'client_rect "$(window_id "$map_title")" | cut -d" " -f1-2'
  check "frameless: kept above" yes "$(above "$(window_id "$map_title")")"
  menu_command "$(window_id "$map_title")" 60 60 5
  check_soon "framed again: same outer place" "$mx $my" map_pos
  check "still kept above after the re-creation" yes "$(above "$(window_id "$map_title")")"
  # Stay on top off and on again (each makes the native window anew), then frameless and back:
  # the place still holds.
  menu_command "$(window_id "$map_title")" 60 60 2  # 最前面表示
  map=$(wait_window "$map_title" 15) && settled "$map"
  menu_command "$(window_id "$map_title")" 60 60 2
  map=$(wait_window "$map_title" 15) && settled "$map"
  check_soon "after stay on top off and on: same outer place" "$mx $my" map_pos
  menu_command "$(window_id "$map_title")" 60 60 5
  check_soon "then frameless: the picture alone stands at the outer place" "$mx $my" \
    eval 'client_rect "$(window_id "$map_title")" | cut -d" " -f1-2'
  menu_command "$(window_id "$map_title")" 60 60 5
  check_soon "then framed again: same outer place" "$mx $my" map_pos
  check "kept above after it all" yes "$(above "$(window_id "$map_title")")"
  mob=$(window_id "$mob_title")  # stay on top made the mob window's native window anew too
  # Translucency: the opacity property of the level 196.
  menu_command "$(window_id "$map_title")" 60 60 4  # 半透過で表示
  opacity_now() { xprop -id "$(window_id "$map_title")" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= //p'; }
  wait_for 15 eval '[ -n "$(opacity_now)" ]'
  opacity=$(opacity_now)
  check "opacity property of level 196" yes \
    "$(awk -v o="${opacity:-0}" 'BEGIN { e = 196 / 255 * 4294967295; print (o > e - 2 && o < e + 2) ? "yes" : "no" }')"
  menu_command "$(window_id "$map_title")" 60 60 4
  # Close writes the places measured; the next start restores them.
  read -r mx my mw _ <<<"$(outer "$(window_id "$map_title")")"
  read -r bx by _ _ <<<"$(outer "$mob")"
  close_app "$(window_id "$map_title")"
  check "places written at close" "TOP=$my LEFT=$mx D_LEFT=$bx D_TOP=$by" \
    "$(settings_keys "$ini" | grep -E '^(TOP|LEFT|D_LEFT|D_TOP)=' | tr '\n' ' ' | sed 's/ $//')"
  start_windows "" 20 || continue
  check "restart restores the map window's place" "$mx $my $mw" "$(outer "$map" | cut -d' ' -f1-3)"
  check "restart restores the mob window's place" "$bx $by" "$(outer_pos "$mob")"
  close_app "$map"
  # A missing table: its box stands above the program's windows and Enter dismisses it.
  rm "$app/MobTable.ini"
  start_app
  if box=$(wait_box Tarnwick 30); then
    settled "$box"
    check_soon "the missing-table box is kept above" yes above "$box"
    answer_box "$box"
    box_shown() { xdotool getwindowname "$box" >/dev/null 2>&1 && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && echo yes || echo no; }
    check_soon "Enter dismissed it" no box_shown
    quiet
    check "no box follows the table's" no "$(box_id Tarnwick >/dev/null && echo yes || echo no)"
    check "program running after the boxes" yes "$(alive)"
  else
    fail "no box for the missing table"
  fi
  kill "$app_pid" 2>/dev/null
  busy_stop
done

echo "natively, with DISPLAY naming no X server"
fresh_app
write_settings
settings_keys "$ini" | grep -E '^(TOP|LEFT|D_LEFT|D_TOP)=' >"$work/places.before"
(cd "$app" && DISPLAY=:9999 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./tarnwick >"$work/app.log" 2>&1) &
app_pid=$!
frames=""
for _ in $(seq 40); do
  frames=$(timeout 10 "$py" "$here/frames.py" 2>/dev/null)
  [ "$(wc -l <<<"$frames")" -ge 2 ] && break
  sleep 0.5
done
check "both windows shown natively" "$(printf '%s\n' "$map_title" "$mob_title" | sort | tr '\n' '|')" \
  "$(sort <<<"$frames" | tr '\n' '|')"
# Closed as a user does: Alt+F4 hides the active mob window, a second one closes the map window.
# shown_natively: how many of the program's windows are shown. A read that fails (the reader's
# bus starved on a loaded machine) is tried again: counted as none, it made a round of Alt+F4
# wait for a window to go that was never counted, and the close came a round too late.
shown_natively() {
  local out i
  for i in 1 2 3 4 5; do
    out=$(timeout 10 "$py" "$here/frames.py" 2>/dev/null) && break
    sleep 0.25
  done
  printf '%s' "$out" | grep -c .
}
for _ in 1 2 3; do
  kill -0 "$app_pid" 2>/dev/null || break
  before=$(shown_natively)
  timeout 10 "$py" "$here/keys.py" Alt_L+F4 >/dev/null 2>&1
  # Until the window is gone or the program has ended.
  for _ in $(seq 40); do
    kill -0 "$app_pid" 2>/dev/null || break
    [ "$(shown_natively)" -lt "$before" ] && break
    sleep 0.25
  done
done
# The last window gone, the program ends after its close step: waited for (up to 10 s).
wait_for 10 eval '! kill -0 "$app_pid" 2>/dev/null'
check "the program ended at its close" no "$(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
kill "$app_pid" 2>/dev/null
check "the close step ran natively" yes "$(grep -q '^SELLIST_VIEW=' "$ini" && grep -q '^INDEX=' "$ini" && echo yes || echo no)"
check "stored places untouched natively" "" \
  "$(settings_keys "$ini" | grep -E '^(TOP|LEFT|D_LEFT|D_TOP)=' | diff "$work/places.before" - | grep '^[<>]' | tr '\n' ' ')"

# The result file tells mutter.sh how the checks went; the session itself ends well either way.
finish mutter "$work/app.log" || true
