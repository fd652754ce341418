#!/usr/bin/env bash
# End-to-end tests of where the windows go: the selection-bar toggle, dragging the picture,
# docking, settings that do not drift across restarts, a scale factor of 2 and two monitors. The
# built program on Xvfb with openbox, driven with real input from outside; the placement and
# toggle cases run again while both cores are kept busy and must give the same results
# (E2E_PASSES names the passes to run, "idle busy" unless set; ctest runs each as a test of its
# own).
#
#   placement.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"
need_tools xrandr  # for the second monitor
# At a scale factor of 2 this screen is 960 x 600 to the program: too narrow for the map window
# and the mob window side by side. Split in two, each monitor is as wide as the mob window needs.
screen_w=1920
screen_h=1200
start_x "${screen_w}x$screen_h"

# The sample's first map and its picture's size: the map window's client height follows it.
read -r pic_w pic_h <<<"$(od -An -t d4 -j 18 -N 8 "$data/map/$first_key.bmp")"
# Client height of the picture fitted to a client width (halves to even, as the program rounds).
fit_height() { awk -v w="$1" -v pw="$pic_w" -v ph="$pic_h" 'BEGIN {
  x = w * ph / pw; f = int(x); d = x - f
  if (d > 0.5 || (d == 0.5 && f % 2 == 1)) f++
  print f }'; }

ini="$app/tarnwick.ini"
mob_w=770  # the Normal layout's width
# Like check, for numbers that may differ by up to `slack`. Under a scale factor of 2 the frame's
# odd pixels are half pixels to the program, and Qt rounds them: an outer edge can be one of the
# program's pixels (two of the screen's) off.
check_near() {  # check_near <what> <slack> <expected numbers> <actual numbers>
  local ok
  ok=$(awk -v s="$2" -v e="$3" -v a="$4" 'BEGIN { n = split(e, x, " "); m = split(a, y, " ")
    r = (n == m) ? "yes" : "no"
    for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d < -s || d > s) r = "no" }
    print r }')
  if [ "$ok" == yes ]; then check "$1" "$3" "$3"; else check "$1 (within $2)" "$3" "$4"; fi
}
# near_soon <what> <slack> <expected numbers> <command...>: check_near once the command's numbers
# come within the slack (waiting up to 15 s) and the program is quiet.
near_soon() {
  local what=$1 slack=$2 expected=$3 i
  shift 3
  for i in $(seq 150); do
    [ "$(awk -v s="$slack" -v e="$expected" -v a="$("$@")" 'BEGIN { n = split(e, x, " ")
      m = split(a, y, " "); r = (n == m)
      for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d < -s || d > s) r = 0 }
      print r }')" == 1 ] && break
    sleep 0.1
  done
  quiet
  check_near "$what" "$slack" "$expected" "$("$@")"
}

# The selection bar hidden and shown again from the map window's menu: the window keeps its outer
# place, loses its frame and the bar, and its client height follows the picture alone. A request
# lost while the window manager takes on the re-created window shows only now and then, so the
# toggle is repeated.
toggle_case() {  # toggle_case <idle|busy> <times>
  echo "hiding and showing the selection bar $2 times ($1)"
  rm -f "$app/tarnwick.ini"
  start_windows || return
  wmctrl -i -r "$(printf 0x%x "$map")" -e "1,200,150,-1,-1"
  check_soon "map window moved" "200 150" outer_pos "$map"
  read -r x y _ _ <<<"$(outer "$map")"
  read -r _ _ cw _ <<<"$(client_rect "$map")"
  local fitted round
  fitted=$(fit_height "$cw")
  check "fitted with the bar" "$cw $((fitted + 26))" "$(client_rect "$map" | cut -d' ' -f3-4)"
  for round in $(seq "$2"); do
    menu_command "$map" 60 60 5  # 選択リスト表示
    check_soon "$round: no frame once hidden" "0 0 0 0" frame_extents "$map"
    check_soon "$round: same outer place without the bar" "$x $y" outer_pos "$map"
    check_soon "$round: client height is the picture's alone" "$cw $fitted" eval 'client_rect "$map" | cut -d" " -f3-4'
    menu_command "$map" 60 60 5
    check_soon "$round: framed again" "1 1 20 5" frame_extents "$map"
    check_soon "$round: same outer place with the bar" "$x $y" outer_pos "$map"
    check_soon "$round: client height with the bar again" "$cw $((fitted + 26))" eval 'client_rect "$map" | cut -d" " -f3-4'
  done
  close_app "$map"
}

# Dragging the picture moves the window by the cursor's way; the work-area rule holds it at the
# screen's edge while the cursor slides on; a mob window moved near the map window docks to it.
drag_case() {
  echo "dragging the map window by its picture, docking the mob window ($1)"
  rm -f "$app/tarnwick.ini"
  start_windows || return
  wmctrl -i -r "$(printf 0x%x "$map")" -e "1,300,300,-1,-1"
  check_soon "map window placed" "300 300" outer_pos "$map"
  drag_by "$map" 80 60 150 100
  check_soon "dragged by (150, 100)" "450 400" outer_pos "$map"
  drag_by "$map" 80 60 -600 -700
  check_soon "held at the screen's left and top edges" "0 0" outer_pos "$map"
  read -r mx my mw mh <<<"$(outer "$map")"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((mx + mw + 30)),$((my + mh - 20)),-1,-1"
  check_soon "mob window docked at the map window's lower right corner" "$((mx + mw)) $((my + mh))" outer_pos "$mob"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((screen_w - 100)),600,-1,-1"
  read -r _ _ bw _ <<<"$(outer "$mob")"
  check_soon "mob window held at the screen's right edge" "$((screen_w - bw)) 600" outer_pos "$mob"
  close_app "$map"
}

# A start whose map picture is broken, then two restarts: the settings do not drift. The
# remembered map is the first; its picture is broken in the program's own copy of the data.
broken_picture_case() {
  echo "a start whose map picture is broken, then two restarts: the settings do not drift"
  write_settings TOP=80 LEFT=100 D_LEFT=400 D_TOP=80 "D_WIDTH=$mob_w"
  saved_bmp="$work/first.bmp"
  cp "$app/map/$first_key.bmp" "$saved_bmp"
  printf 'BM this is no bitmap' >"$app/map/$first_key.bmp"
  settings_keys "$ini" >"$work/keys.0"
  for round in 1 2 3; do
    start_app
    if box=$(wait_box "$map_title" 30); then
      # The error report of the failed load, read for a while and answered as a user does. In the
      # first round it stays up longer than the 5 s the program watches a new window for its frame:
      # a wait that counted while the window was held back by the box took the window for one no
      # window manager frames, and the mob window grew by the frame at every start. That is a span
      # of the program's own clock, so it is waited out; the other rounds answer at once.
      [ "$round" == 1 ] && sleep 6
      answer_box "$box"
    else
      fail "round $round: no error report for the broken picture"
    fi
    map=$(wait_window "$map_title" 30) && settled "$map"
    map=$(window_id "$map_title")
    close_app "$map"
    settings_keys "$ini" >"$work/keys.$round"
    check "round $round: all thirteen keys unchanged" "" "$(diff "$work/keys.0" "$work/keys.$round")"
  done
  cp "$saved_bmp" "$app/map/$first_key.bmp"
}

# At a scale factor of 2 the program works in logical pixels, half the screen's: the screen is
# 960 x 600 to it. Bounds read from outside are the screen's pixels; the saved ones the program's.
scaled_case() {
  echo "a first start at a scale factor of 2 ($1)"
  rm -f "$ini"
  export QT_SCALE_FACTOR=2
  start_windows || { unset QT_SCALE_FACTOR; return; }
  # The program's corrections after the window manager framed the windows can come late on a
  # loaded machine: the places are waited for, not read at once.
  near_soon "map window at the origin, 300 wide" 2 "0 0 600" eval 'outer "$map" | cut -d" " -f1-3'
  # Beside the map window it would reach past the screen: the work-area rule pulls it back.
  near_soon "mob window 770 x 200 on the screen, at its right edge" 2 \
    "$((screen_w - 1540)) 0 1540 400" outer "$mob"
  read -r mx my mw mh <<<"$(outer "$map")"
  read -r bx by bw bh <<<"$(outer "$mob")"
  # Where the frame's half pixels fall is the same at every start, loaded or not: the screen
  # pixels of both windows' outer bounds as a first start on an idle machine gives them with
  # openbox's frame (1, 1, 20 and 5 pixels), here as numbers so that a busy pass run alone
  # compares with them too.
  check "the same pixels as every first start" "1 0 598 673 / 381 0 1538 399" \
    "$mx $my $mw $mh / $bx $by $bw $bh"
  # Moved to 50, 20 below the map window (its own pixels): docked below it.
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,100,$((my + mh + 40)),-1,-1"
  near_soon "docked below the map window" 2 "100 $((my + mh))" outer_pos "$mob"
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((screen_w - 200)),$((screen_h - 100)),-1,-1"
  near_soon "held at the screen's right and bottom edges" 2 "$screen_w $screen_h" \
    eval 'outer "$mob" | awk "{print \$1 + \$3, \$2 + \$4}"'
  read -r bx by bw bh <<<"$(outer "$mob")"
  close_app "$map"
  settings_keys "$ini" >"$work/keys.scaled"
  check "sizes saved in the program's pixels" "WIDTH=300 D_WIDTH=770 D_HEIGHT=200" \
    "$(grep -E '^(WIDTH|D_WIDTH|D_HEIGHT)=' "$work/keys.scaled" | tr '\n' ' ' | sed 's/ $//')"
  start_windows || { unset QT_SCALE_FACTOR; return; }
  check_near "saved places restored" 2 "$bx $by $bw $bh" "$(outer "$mob")"
  close_app "$map"
  settings_keys "$ini" >"$work/keys.scaled2"
  check "a start and close leave every key" "" "$(diff "$work/keys.scaled" "$work/keys.scaled2")"
  unset QT_SCALE_FACTOR
}

# Two monitors of 960 x 1200 side by side; the left one is the primary one.
two_monitor_case() {
  echo "two monitors ($1)"
  write_settings --only TOP=100 LEFT=1000 INDEX=0 WIDTH=300 D_LEFT=1000 D_TOP=600 D_WIDTH=770 D_HEIGHT=200
  start_windows || return
  check "map window at its place on the second monitor" "1000 100 300" "$(outer "$map" | cut -d' ' -f1-3)"
  check "mob window at its place on the second monitor" "1000 600" "$(outer_pos "$mob")"
  # A move onto the second monitor stays; its own edges hold the window.
  wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,1100,900,-1,-1"
  check_soon "mob window moved on the second monitor stays" "1100 900" outer_pos "$mob"
  wmctrl -i -r "$(printf 0x%x "$map")" -e "1,1800,300,-1,-1"
  check_soon "the second monitor's right edge holds" "1620 300" outer_pos "$map"
  # Mostly on the first monitor: the first monitor's right edge holds.
  wmctrl -i -r "$(printf 0x%x "$map")" -e "1,800,300,-1,-1"
  check_soon "mostly on the first monitor: its right edge holds" "660 300" outer_pos "$map"
  # Dragged across: held at the first monitor's edge until most of it is over the second.
  drag_by "$map" 80 60 500 0
  check_soon "dragged onto the second monitor" "1160 300" outer_pos "$map"
  close_app "$map"
  check "saved on the second monitor" "TOP=300 LEFT=1160" "$(grep -aE '^(TOP|LEFT)=' "$ini" | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')"
}

# A tall picture (the sample's mistwood01, 192 x 256: 3 by 4 as a 384 x 512 map) in a window
# widened far beyond what the screen's height allows: the width gives way so that the window stays
# within the screen, its picture's aspect kept. Then restarts, after that session and from
# settings a larger monitor left (the window wider and taller than this screen, its top above
# it): both windows lie within the screen, their title bars on it.
tall_picture_case() {
  echo "a map window widened on a tall picture stays within the screen ($1)"
  local index tall_title tw th
  index=$(($(grep -an '^mistwood01=' "$data/DataTable.ini" | cut -d: -f1) - 1))
  tall_title="  mistwood01"
  read -r tw th <<<"$(od -An -t d4 -j 18 -N 8 "$data/map/mistwood01.bmp")"
  within_screen() {  # within_screen <id>: yes, or the outer bounds that are not
    local x y w h
    read -r x y w h <<<"$(outer "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $screen_w ] && [ $((y + h)) -le $screen_h ] &&
      echo yes || echo "no: $x $y $w $h"
  }
  aspect_kept() {  # the client height is the picture's at the client width, with the bar
    local cw ch
    read -r _ _ cw ch <<<"$(client_rect "$map")"
    awk -v w="$cw" -v h="$ch" -v pw="$tw" -v ph="$th" 'BEGIN { x = w * ph / pw; f = int(x); d = x - f
      if (d > 0.5 || (d == 0.5 && f % 2 == 1)) f++
      print (f + 26 == h) ? "yes" : "no: " w " x " h }'
  }
  settings_tall() {
    write_settings --only "TOP=$1" "LEFT=$2" "INDEX=$3" "WIDTH=$4" "D_LEFT=$5" "D_TOP=$6" "D_WIDTH=$7" \
      "D_HEIGHT=$8" VIEW_STYLE=1
  }
  settings_tall 150 200 "$index" 300 500 150 770 200
  start_windows "$tall_title" || return
  check "the tall map shown, the window within the screen" yes "$(within_screen "$map")"
  # Widened from outside, as the window manager does it for a hand on the frame's edge.
  wmctrl -i -r "$(printf 0x%x "$map")" -e "0,-1,-1,1300,-1"
  check_soon "widened to 1300: still within the screen" yes within_screen "$map"
  check "... its picture's aspect kept" yes "$(aspect_kept)"
  local cw ch
  read -r _ _ cw ch <<<"$(client_rect "$map")"
  check "... as high as the screen allows" yes "$([ $((ch + 25)) -gt $((screen_h - 5)) ] && [ "$cw" -lt 1300 ] && echo yes || echo "no: $cw x $ch")"
  close_app "$map"
  check "the width it had is saved" "WIDTH=$((cw + 2))" "$(grep -am1 '^WIDTH=' "$ini" | tr -d '\r')"

  local round
  for round in "after that session" "after a larger monitor"; do
    # What a monitor of 1808 x 2000 left: the map window 1808 wide, both tops 759 above this screen.
    [ "$round" == "after a larger monitor" ] && settings_tall -759 0 "$index" 1808 0 -759 1808 1834
    start_windows "$tall_title" || return
    check_soon "$round: the map window within the screen" yes within_screen "$map"
    check_soon "$round: the mob window within the screen" yes within_screen "$mob"
    check "$round: the map's aspect kept" yes "$(aspect_kept)"
    close_app "$map"
  done
}

echo "the data files are not changed by any case"
fresh_app
data_checksums "$app" >"$work/before.md5"

passes=${E2E_PASSES:-idle busy}
for pass in $passes; do
  if [ "$pass" == idle ]; then
    toggle_case idle 2
    drag_case idle
    broken_picture_case
    scaled_case idle
    tall_picture_case idle
  else
    echo "the same placement cases with both cores busy"
    busy_start 240
    # Each round re-creates the window twice while the window manager is slow to take it on.
    toggle_case busy 3
    drag_case busy
    scaled_case busy
    tall_picture_case busy
    busy_stop
  fi
done
# The monitors, once split, stay split: these cases come last.
if split_monitors $((screen_w / 2)) "$screen_h"; then
  # The window manager takes the new monitors on once it has seen the change.
  quiet
  for pass in $passes; do
    [ "$pass" == busy ] && busy_start 60
    two_monitor_case "$pass"
    busy_stop
  done
else
  fail "two monitors could not be made with xrandr"
fi

data_checksums "$app" tarnwick.ini tarnwick.ini.tmp >"$work/after.md5"
check "data files byte-identical" "" "$(diff "$work/before.md5" "$work/after.md5")"

finish placement "$work/app.log"
