#!/usr/bin/env bash
# End-to-end tests of real input on the built program: typed shortcuts, context menus opened by
# right click, the Menu key and Shift+F10, Enter and Esc in the dialogs, the window manager's
# close box, hints over inactive windows and message boxes above the stay-on-top windows.
# Xvfb + openbox, driven with xdotool, observed from outside (xprop, xwininfo, xclip).
#
#   input.sh <tarnwick executable> <sample data folder> <program version>
#
# Nearly everything here waits on timers (the focus tick, hint delays, the window manager), so the
# set runs twice: on an idle machine, then while both cores are kept busy, leaving out only the
# boxes that come up in turn after the windows stand; both runs must give the same results.
# E2E_PASSES names the passes to run ("idle busy" unless set; ctest runs each as a test of its
# own). Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"
need_tools xclip xmessage
start_x

clip_get() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }
# The map window's frame extents "left right top bottom", looked up afresh: hiding and showing
# the selection bar makes the window anew.
map_frame() { frame_extents "$(window_id "$map_title")"; }
name_of() {  # the display name of a map key, as UTF-8
  grep -a "^$1=" "$data/DataTable.ini" | head -n1 | cut -d= -f2- | tr -d '\r' | iconv -f CP932 -t UTF-8
}

# Starts the program, waits up to 10 s for both windows and measures them.
start_measured() { start_windows "" 10 && measure; }
# The screen points of the controls used below, from the windows' client rectangles.
measure() {
  read -r mx my mw mh <<<"$(client_rect "$map")"
  selector_x=$((mx + 100)) selector_y=$((my + mh - 13))
  picture_x=$((mx + mw / 2)) picture_y=$((my + 60))
  if [ -n "${mob:-}" ] && xwininfo -id "$mob" >/dev/null 2>&1; then
    read -r bx by bw bh <<<"$(client_rect "$mob")"
    row_x=$((bx + 40)) row_y=$((by + 30))
  fi
}

input_pass() {
  pass=$1
  echo "[$pass] the selector's shortcuts, from the keyboard"
  fresh_app
  start_measured || return
  click "$selector_x" "$selector_y"  # puts the text cursor in the selector; nothing selected
  clip_set old
  keys ctrl+c
  check "[$pass] Ctrl+C copies the selector's whole text" "$(name_of "$first_key")" "$(clip_get)"
  clip_set mistwood02
  keys ctrl+v
  clip_set other
  keys ctrl+c
  check "[$pass] Ctrl+V replaces the selector's text" mistwood02 "$(clip_get)"
  keys Tab Return  # 検索, pressed with Enter
  check "[$pass] Enter on 検索 finds the map by its key" yes \
    "$(wait_window "  mistwood02" 15 >/dev/null && echo yes || echo no)"
  mob=$(window_id "  mistwood02")
  settled "$mob"
  measure

  echo "[$pass] context menus by right click, Menu key and Shift+F10"
  click "$selector_x" "$selector_y" 3
  local selector_menu picture_menu list_menu
  selector_menu=$(menu_size)
  keys Escape
  click "$picture_x" "$picture_y" 3
  picture_menu=$(menu_size)
  keys Escape
  click "$row_x" "$row_y" 3
  list_menu=$(menu_size)
  keys Escape
  check "[$pass] three different menus open by right click" 3 \
    "$(printf '%s\n' "$selector_menu" "$picture_menu" "$list_menu" | grep -v none | sort -u | wc -l)"

  click "$selector_x" "$selector_y"
  keys Menu
  check "[$pass] Menu key on the selector" "$selector_menu" "$(menu_size)"
  keys Escape
  keys shift+F10
  check "[$pass] Shift+F10 on the selector" "$selector_menu" "$(menu_size)"
  clip_set other
  keys Down Return  # コピー (the menu opens on 貼り付け)
  check "[$pass] the selector menu's コピー, chosen by keys" "$(name_of mistwood02)" "$(clip_get)"

  click "$selector_x" "$selector_y"
  keys shift+Tab  # from the selector back to the picture
  keys Menu
  check "[$pass] Menu key on the picture" "$picture_menu" "$(menu_size)"
  keys Escape
  keys shift+F10
  check "[$pass] Shift+F10 on the picture" "$picture_menu" "$(menu_size)"
  keys Escape

  click "$row_x" "$row_y"
  keys Menu
  check "[$pass] Menu key on the mob list" "$list_menu" "$(menu_size)"
  keys Escape
  keys shift+F10
  check "[$pass] Shift+F10 on the mob list" "$list_menu" "$(menu_size)"
  keys Escape

  echo "[$pass] the search dialogs from the keyboard: Enter opens and searches, Esc closes"
  click "$selector_x" "$selector_y"
  keys Tab Tab Return  # ﾏｯﾌﾟ
  if dialog=$(wait_window "マップ検索" 15); then
    check "[$pass] Enter on ﾏｯﾌﾟ opens the map search, active" "$dialog" "$(active)"
    keys Escape
    check "[$pass] Esc closes the map search" yes "$(wait_gone "マップ検索")"
  else
    check "[$pass] Enter on ﾏｯﾌﾟ opens the map search" yes no
  fi
  click "$selector_x" "$selector_y"
  keys Tab Tab Tab Return  # Mob
  if dialog=$(wait_window "Mob検索" 15); then
    check "[$pass] Enter on Mob opens the mob search, active" "$dialog" "$(active)"
    # Into the mob name field, pasted by keys: xdotool types kana by remapping a spare key for
    # each, which a busy program can read after the map has moved on to the next one.
    clip_set 'セイキ'
    keys ctrl+v
    keys Tab Tab Tab Tab Return  # 検索, before the results
    keys Tab space               # the first result
    check "[$pass] typed name found, result chosen by keys" yes \
      "$(wait_window "  sky_chapel" 15 >/dev/null && echo yes || echo no)"
    keys Escape
    check "[$pass] Esc closes the mob search" yes "$(wait_gone "Mob検索")"
  else
    check "[$pass] Enter on Mob opens the mob search" yes no
  fi
  mob=$(window_id "  sky_chapel")
  settled "$mob"
  measure

  echo "[$pass] closing the mob window from the window manager"
  wmctrl -i -c "$(printf 0x%x "$mob")"
  check "[$pass] the mob window closes" yes "$(wait_gone "  sky_chapel")"
  check "[$pass] the program keeps running" yes "$(alive)"
  click "$picture_x" "$picture_y" 3
  keys Down Return  # Mobデータ表示
  check "[$pass] Mobデータ表示 shows it again at the next choice" yes \
    "$(wait_window "  sky_chapel" 15 >/dev/null && echo yes || echo no)"
  mob=$(window_id "  sky_chapel")
  settled "$mob"
  measure

  echo "[$pass] the window menu from the keyboard with the selection bar hidden"
  click "$picture_x" "$picture_y" 3
  keys Down Down Down Down Down Return  # 選択リスト表示 off
  check_soon "[$pass] the bar is hidden, the frame gone" "0 0 0 0" map_frame
  # The window is made anew without its frame; the focus tick after the fit activates it.
  map=$(window_id "$map_title")
  wait_for 15 eval '[ "$(active)" == "$(window_id "$map_title")" ]' ||
    fail "[$pass] the map window was not active again after the bar was hidden"
  quiet
  keys Menu
  check "[$pass] Menu key on the map window" "$picture_menu" "$(menu_size)"
  keys Escape
  keys shift+F10
  check "[$pass] Shift+F10 on the map window" "$picture_menu" "$(menu_size)"
  keys Down Down Down Down Return  # 選択リスト表示 on again (from the first item)
  check_soon "[$pass] the bar is back" "1 1 20 5" map_frame
  map=$(window_id "$map_title")
  settled "$map"
  measure

  echo "[$pass] hints while another program is active"
  xmessage -geometry +900+800 "game" >/dev/null 2>&1 &
  local game_pid=$!
  local game=""
  for _ in $(seq 50); do
    game=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n1) && [ -n "$game" ] && break
    sleep 0.1
  done
  timeout 5 xdotool windowactivate --sync "$game" 2>/dev/null
  quiet
  check "[$pass] the other program is active" "$game" "$(active)"
  timeout 5 xdotool mousemove "$row_x" "$row_y" 2>/dev/null
  sleep 0.1
  timeout 5 xdotool mousemove $((row_x + 2)) "$row_y" 2>/dev/null
  check "[$pass] drop hint over the mob list" yes "$(tip_shown)"
  timeout 5 xdotool mousemove 700 700 2>/dev/null
  quiet
  timeout 5 xdotool mousemove "$selector_x" "$selector_y" 2>/dev/null
  sleep 0.1
  timeout 5 xdotool mousemove $((selector_x + 2)) "$selector_y" 2>/dev/null
  check "[$pass] the selector's hint" yes "$(tip_shown)"
  check "[$pass] hovering left the other program active" "$game" "$(active)"
  timeout 5 xdotool mousemove 700 700 2>/dev/null
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  close_app "$map"

  echo "[$pass] message boxes come up above both windows, centred, with the focus"
  local box
  fresh_app
  printf 'BM this is no bitmap' >"$app/map/tidepool.bmp"
  write_settings --only LEFT=480 TOP=300 INDEX=4 D_LEFT=420 D_TOP=420
  start_app
  if wait_window "$map_title" 30 >/dev/null && box=$(wait_box "$map_title" 30); then
    settled "$box"
    quiet
    map=$(window_id "$map_title")
    mob=$(xdotool search --onlyvisible --name '^  ' 2>/dev/null | head -n1)
    check "[$pass] broken picture: the error box is above the map and mob windows" yes \
      "$(stacked_above "$box" "$map" "${mob:-0}")"
    check "[$pass] broken picture: the error box has the focus" "$box" "$(active)"
    # The frame's corner goes where the client of that size would be centred on the screen's
    # centre, which for 1280 x 1024 Qt reckons as (639, 511).
    read -r x y _ _ <<<"$(outer "$box")"
    read -r _ _ w h <<<"$(client_rect "$box")"
    check "[$pass] broken picture: the error box is centred" "639 511" "$((x + w / 2)) $((y + h / 2))"
    keys Return
    check "[$pass] Enter closes the box" no "$(box_id "$map_title" >/dev/null && echo yes || echo no)"
    close_app "$map"
  else
    check "[$pass] broken picture: an error box appears" yes no
    kill "$app_pid" 2>/dev/null
  fi

  rm -f "$app/tarnwick.ini" "$app/map/tidepool.bmp"
  # The busy pass leaves out the next two: each box comes up alone, after the windows stand or
  # before any, with no timer of the program between it and the window manager.
  [ "$pass" == busy ] && return
  mkdir "$app/tarnwick.ini.tmp"  # the settings cannot be written
  if start_measured; then
    wmctrl -i -c "$(printf 0x%x "$map")"
    if box=$(wait_box "$map_title" 30); then
      settled "$box"
      quiet
      check "[$pass] settings write error: the box is above both windows" yes \
        "$(stacked_above "$box" "$map" "$mob")"
      check "[$pass] settings write error: the box has the focus" "$box" "$(active)"
      keys Return
      for _ in $(seq 50); do [ "$(alive)" == no ] && break; sleep 0.1; done
      check "[$pass] settings write error: the program ends after the box" no "$(alive)"
    else
      check "[$pass] settings write error: an error box appears" yes no
    fi
    kill "$app_pid" 2>/dev/null
  fi
  rmdir "$app/tarnwick.ini.tmp"

  rm -f "$app/MobTable.ini"
  start_app
  if box=$(wait_box "Tarnwick"); then
    check "[$pass] missing table: the message box has the focus" "$box" "$(active)"
    keys Return
    # The table's box alone: the mob window's first show has no map to load and says nothing.
    check "[$pass] missing table: no box follows the table's" no \
      "$(box_id Tarnwick >/dev/null && echo yes || echo no)"
    check "[$pass] missing table: the program runs on" yes "$(alive)"
  else
    check "[$pass] missing table: a message box appears" yes no
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
}

for pass in ${E2E_PASSES:-idle busy}; do
  # Both cores busy for the second run, with a bound in case this script is killed.
  [ "$pass" == busy ] && busy_start 300
  input_pass "$pass"
  busy_stop
done

finish "end-to-end input" "$work/app.log"
