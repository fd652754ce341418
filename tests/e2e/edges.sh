#!/usr/bin/env bash
# End-to-end tests at the screen's edges and across two monitors (one 3840 x 1080 screen split
# into two of 1920 x 1080, the left one primary): saved places that do not move at the next start,
# docking across the border, boxes on the monitor of their window, a search dialog that opens on
# the screen and above the program's windows, and the frameless toggle after any sequence of menu
# commands. Xvfb + openbox, real input; every case runs idle and again with both cores busy
# (E2E_PASSES names the passes to run, "idle busy" unless set; ctest runs each as a test of its
# own).
#
#   edges.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"
need_tools xrandr  # for the second monitor
mon_w=1920
mon_h=1080
start_x "$((2 * mon_w))x$mon_h"
ini="$app/tarnwick.ini"

map_pos() { outer "$(window_id "$map_title")" | cut -d' ' -f1-2; }
# A start and a close without any user action leave every key as it was, near each monitor's
# bottom and right edges. The map window's height follows its picture (349 outer pixels here),
# lower than its laid-out 417, so a place the laid-out height would push up is still a place it
# can stand.
keep_case() {
  echo "saved places near the edges come back unchanged ($1)"
  local place key_file
  # The mob window docked beside it, tops aligned, where it can stand on the screen; in the last
  # place it stands 81 pixels below the map window's bottom, within the docking band of the
  # laid-out height's bottom but not of the real one's.
  for place in "100 720 400 720" "1600 500 1900 500" "$((2 * mon_w - 300)) 720 $((2 * mon_w - 1070)) 720" \
    "100 200 100 630"; do
    read -r left top d_left d_top <<<"$place"
    write_settings "TOP=$top" "LEFT=$left" "D_LEFT=$d_left" "D_TOP=$d_top"
    settings_keys "$ini" >"$work/keys.before"
    start_windows || continue
    close_app "$map"
    settings_keys "$ini" >"$work/keys.after"
    check "at $left,$top: every key unchanged" "" "$(diff "$work/keys.before" "$work/keys.after" | grep '^[<>]' | tr '\n' ' ')"
  done
}

# A mob window wider than the distance from the map window to the border docks to it and stays
# docked, reaching onto the other monitor, instead of being pulled back under the map window.
dock_case() {
  echo "docking across the border between the monitors ($1)"
  write_settings --only TOP=100 LEFT=1000 INDEX=0 WIDTH=300 D_LEFT=100 D_TOP=600 D_WIDTH=1200 D_HEIGHT=200 VIEW_STYLE=2
  start_windows || return
  local mx my mw mh
  read -r mx my mw mh <<<"$(outer "$map")"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((mx + mw + 25)),$((my + 50)),-1,-1"
  check_soon "docked to the map window's right edge, across the border" "$((mx + mw)) $((my + 50))" outer_pos "$mob"
  # Left of the map window on the second monitor: docked there, reaching back onto the first.
  wmctrl -i -r "$(printf 0x%x "$map")" -e "1,2200,100,-1,-1"
  check_soon "map window moved onto the second monitor" "2200 100" outer_pos "$map"
  read -r mx my mw mh <<<"$(outer "$map")"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((mx - 1200 - 30)),$((my + 50)),-1,-1"
  check_soon "docked to the map window's left edge, across the border" "$((mx - 1200)) $((my + 50))" outer_pos "$mob"
  # Not docked: a window mostly on one monitor keeps to that monitor.
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,1200,700,-1,-1"
  check_soon "undocked, held on the monitor holding most of it" "720 700" outer_pos "$mob"
  close_app "$map"
}

# Both windows on the second monitor: a box opens centred on that monitor.
box_case() {
  echo "boxes on the monitor of their window ($1)"
  cp "$app/map/$first_key.bmp" "$work/first.bmp"
  printf 'BM this is no bitmap' >"$app/map/$first_key.bmp"
  write_settings --only TOP=100 LEFT=2300 INDEX=0 WIDTH=300 D_LEFT=2600 D_TOP=100 D_WIDTH=770 D_HEIGHT=200
  start_app
  local box bx bw by bh
  if box=$(wait_box "$map_title" 30); then
    settled "$box"
    read -r bx by bw bh <<<"$(outer "$box")"
    check "the error box is centred on the second monitor" "$((mon_w + mon_w / 2)) $((mon_h / 2))" \
      "$(awk -v x="$bx" -v w="$bw" -v y="$by" -v h="$bh" 'BEGIN { cx = x + w / 2; cy = y + h / 2
        printf "%d %d", (cx > 2870 && cx < 2890) ? 2880 : cx, (cy > 530 && cy < 550) ? 540 : cy }')"
    answer_box "$box"
  else
    fail "no error box for the broken picture"
  fi
  wait_window "$map_title" 30 >/dev/null && close_app "$(window_id "$map_title")"
  cp "$work/first.bmp" "$app/map/$first_key.bmp"
}

# The mob window near the screen's bottom: the map search opens wholly on the screen and above
# both stay-on-top windows.
dialog_case() {
  echo "a search dialog opens on the screen and above the program's windows ($1)"
  write_settings --only TOP=300 LEFT=300 INDEX=0 WIDTH=300 D_LEFT=700 "D_TOP=$((mon_h - 200))" D_WIDTH=770 D_HEIGHT=200 STAY_TOP=1
  start_windows || return
  local dialog dx dy dw dh
  read -r _ _ _ ch <<<"$(client_rect "$map")"
  click_at "$map" 257 $((ch - 13))  # ﾏｯﾌﾟ on the selection bar
  if dialog=$(wait_window "マップ検索" 15); then
    settled "$dialog"
    quiet
    read -r dx dy dw dh <<<"$(outer "$dialog")"
    check "dialog wholly on the screen" yes "$([ "$dy" -ge 0 ] && [ $((dy + dh)) -le $mon_h ] && echo yes || echo no)"
    check "dialog above the map and mob windows" yes "$(stacked_above "$dialog" "$map" "$mob")"
    wmctrl -i -c "$(printf 0x%x "$dialog")"
  else
    fail "the map search dialog did not open"
  fi
  close_app "$map"
}

# Sequences of the menu's frame commands: after each, the map window's frame stays at 400,300.
# 2: 最前面表示, 4: 半透過で表示, 5: 選択リスト表示. The busy pass runs the longer one alone,
# whose steps hold the shorter one's.
toggle_case() {
  echo "the frameless toggle after other menu commands ($1)"
  write_settings --only TOP=300 LEFT=400 INDEX=0 WIDTH=300 D_LEFT=1000 D_TOP=600 D_WIDTH=770 D_HEIGHT=200 STAY_TOP=1 SELLIST_VIEW=1
  start_windows || return
  check "map window at 400,300" "400 300" "$(outer_pos "$map")"
  local sequence n step=0
  local sequences=("2 2 5 5" "5 5 2 2 5 5")
  [ "$1" == busy ] && sequences=("5 5 2 2 5 5")
  for sequence in "${sequences[@]}"; do
    for n in $sequence; do
      step=$((step + 1))
      # A changed flag re-creates the window under a new id.
      map=$(window_id "$map_title")
      menu_command "$map" 60 60 "$n"
      check_soon "[$sequence] step $step (item $n): frame at 400,300" "400 300" map_pos
    done
  done
  close_app "$map"
}

fresh_app
if ! split_monitors "$mon_w" "$mon_h"; then
  fail "two monitors could not be made with xrandr"
  exit 1
fi
quiet
for load in ${E2E_PASSES:-idle busy}; do
  [ "$load" == busy ] && busy_start 400
  keep_case "$load"
  dock_case "$load"
  box_case "$load"
  dialog_case "$load"
  toggle_case "$load"
  busy_stop
done

finish edge "$work/app.log"
