#!/usr/bin/env bash
# End-to-end tests: the built program in a temporary folder with its data, on a real X server
# (Xvfb) with an EWMH window manager (openbox), driven and observed from outside.
#
#   run_e2e.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"
start_x
map_search=$(say "マップ検索" "Map Search")
mob_search=$(say "Mob検索" "Mob Search")

echo "first start without a settings file"
fresh_app
data_checksums "$app" >"$work/before.md5"
start_windows || { cat "$work/app.log"; exit 1; }
check "map window outer bounds" "0 0 300" "$(outer "$map" | cut -d' ' -f1-3)"
check "mob window outer bounds" "300 0 770 200" "$(outer "$mob")"
check "map window stays on top" yes "$(above "$map")"
check "mob window stays on top" yes "$(above "$mob")"

echo "moving the mob window near the map window's right edge docks it"
map_right=$(outer "$map" | awk '{print $1 + $3}')
wmctrl -i -r "$(printf 0x%x "$mob")" -e "1,$((map_right + 25)),450,-1,-1"
# A busy machine can take longer than a second to deliver the move and the docking after it.
mob_place() { outer "$mob" | cut -d' ' -f1-2; }
check_soon "docked to the right edge" "$map_right 450" mob_place

echo "the map search dialog finds maps and loads the chosen one"
eval "$(xdotool getwindowgeometry --shell "$map" | grep HEIGHT)"
click_at "$map" 257 $((HEIGHT - 15))  # ﾏｯﾌﾟ on the selection bar
if dialog=$(wait_window "$map_search" 15); then
  settled "$dialog"
  read -r mob_x mob_y mob_w mob_h <<<"$(outer "$mob")"
  check "dialog placed below the mob window" "$mob_x $((mob_y + mob_h))" "$(outer "$dialog" | cut -d' ' -f1-2)"
  click_at "$dialog" 40 41    # Mobの種族が全て一致
  click_at "$dialog" 286 281  # 検索
  # The faulty list of the tests' data (a blank line in hollow_crypt's) ends the search with the
  # list error, after the maps found before it.
  if box=$(wait_box "$map_title" 10); then
    answer_box "$box"
  fi
  quiet
  click_at "$dialog" 40 177   # the first result
  check "mob window shows the chosen map" yes "$(wait_window "  bandit_camp" 15 >/dev/null && echo yes || echo no)"
  wmctrl -i -c "$(printf 0x%x "$dialog")"
  check "closing the dialog hides it" yes "$(wait_gone "$map_search")"
  check "closing the dialog only hides it" yes "$(alive)"
else
  fail "the map search dialog did not open"
fi

echo "a graceful close writes every key"
close_app "$map"
ini="$app/tarnwick.ini"
keys=$(grep -oE '^[A-Z_]+=' "$ini" | tr -d '=' | tr '\n' ' ')
check "keys in order" "${SETTINGS_KEYS[*]} " "$keys"
check "D_LEFT written" "D_LEFT=$map_right" "$(grep -m1 '^D_LEFT=' "$ini" | tr -d '\r')"
# The result chosen in the search dialog is the selector's entry.
chosen=$(($(grep -an '^bandit_camp=' "$data/DataTable.ini" | cut -d: -f1) - 1))
check "INDEX of the chosen map" "INDEX=$chosen" "$(grep -m1 '^INDEX=' "$ini" | tr -d '\r')"

echo "a second start restores the settings"
write_settings TOP=100 LEFT=120 INDEX=1 WIDTH=320 D_LEFT=50 D_TOP=600 D_WIDTH=640 D_HEIGHT=240 STAY_TOP=0 \
  VIEW_STYLE=2
second_key=$(sed -n 2p "$data/DataTable.ini" | cut -d= -f1)
start_windows "  $second_key"
check "map window position and width" "120 100 320" "$(outer "$map" | cut -d' ' -f1-3)"
check "mob window in the Detail layout's width" "50 600 1200 240" "$(outer "$mob")"
check "map window not on top" no "$(above "$map")"
close_app "$map"

echo "a stored position off the screen is corrected"
write_settings --only LEFT=-50 TOP=5000
start_windows
read -r x y w h <<<"$(outer "$map")"
check "clamped to the left edge" 0 "$x"
# Judged again with the real height once the picture is fitted: the window's bottom edge stands on
# the work area's (the 1024-px screen's), not the laid-out height's (417) place above it.
check "clamped to the work area's bottom" 1024 "$((y + h))"
close_app "$map"

echo "a run that uses every window"
# The controls' places below are client pixels, added to the client rectangle's corner.
dismiss_boxes() {  # answers every error box that is open; prints how many there were
  local n=0 box
  while box=$(wait_box "$map_title" 1); do
    answer_box "$box"
    n=$((n + 1))
    quiet
    [ $n -ge 5 ] && break
  done
  echo $n
}
rm -f "$ini"
if start_windows; then
  read -r mx my mw mh <<<"$(client_rect "$map")"
  # Map window: the next map by keyboard in the selector.
  click $((mx + 100)) $((my + mh - 13))
  timeout 5 xdotool key Down 2>/dev/null; quiet
  dismiss_boxes >/dev/null
  # Mob window: sort by the name column and by HP, then rest on the first row for its hint.
  mob=$(xdotool search --onlyvisible --name '^  ' 2>/dev/null | head -1)
  read -r bx by bw bh <<<"$(client_rect "${mob:-0}")"
  click $((bx + 30)) $((by + 10))
  click $((bx + 300)) $((by + 10))
  dismiss_boxes >/dev/null
  timeout 5 xdotool mousemove $((bx + 40)) $((by + 30)) 2>/dev/null
  tip_shown >/dev/null  # rests there until its hint shows
  # Map search: one race, search, answer its error if the data has one, choose the first map.
  # (The map window's height follows the picture: its bar is found afresh.)
  read -r mx my mw mh <<<"$(client_rect "$map")"
  click $((mx + 257)) $((my + mh - 12))
  if dialog=$(wait_window "$map_search" 15); then
    read -r dx dy dw dh <<<"$(client_rect "$dialog")"
    click $((dx + 14)) $((dy + 41))
    click $((dx + 286)) $((dy + 281))
    dismiss_boxes >/dev/null
    click $((dx + 100)) $((dy + 177))
    dismiss_boxes >/dev/null
    check "map search dialog used" yes "$(alive)"
  else
    fail "the map search dialog did not open"
  fi
  # Mob search: a part of a name, search, choose the first map.
  read -r mx my mw mh <<<"$(client_rect "$map")"
  click $((mx + 283)) $((my + mh - 12))
  if dialog=$(wait_window "$mob_search" 15); then
    read -r dx dy dw dh <<<"$(client_rect "$dialog")"
    click $((dx + 211)) $((dy + 26))
    timeout 5 xdotool type --delay 50 'ポム' 2>/dev/null
    click $((dx + 286)) $((dy + 281))
    click $((dx + 100)) $((dy + 150))
    dismiss_boxes >/dev/null
    check "mob search dialog used" yes "$(alive)"
  else
    fail "the mob search dialog did not open"
  fi
  check "program still running after using every window" yes "$(alive)"
  close_app "$(window_id "$map_title")"
fi

echo "a settings write killed during the close step leaves the old file or a whole new one"
old_ini=$'; keep me\r\n[OPTION]\r\nLEFT=10\r\nTOP=10\r\n[Other]\r\nkeep=1\r\n'
for round in 1 2 3 4 5 6; do
  printf '%s' "$old_ini" >"$ini"
  start_app
  map=$(wait_window "$map_title" 30) && settled "$map"
  wmctrl -i -c "$(printf 0x%x "$(window_id "$map_title")")"
  # The kill comes at another moment of the close step in each round: the point of the case.
  sleep "0.0$((round * 15 % 100))"
  kill -9 "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  now=$(cat "$ini"; echo x)
  now=${now%x}
  state=broken
  if [ "$now" == "$old_ini" ]; then
    state=whole
  elif [ "$(grep -cE "^($(IFS='|'; echo "${SETTINGS_KEYS[*]}"))=" "$ini")" == "${#SETTINGS_KEYS[@]}" ] &&
    grep -q '^; keep me' "$ini" && grep -q '^keep=1' "$ini" && [ "${now: -2}" == $'\r\n' ]; then
    state=whole
  fi
  check "round $round: settings file whole" whole "$state"
done

echo "the data folder is unchanged after a run"
data_checksums "$app" tarnwick.ini tarnwick.ini.tmp >"$work/after.md5"
check "data files byte-identical" "" "$(diff "$work/before.md5" "$work/after.md5")"

echo "a missing table file shows its message and the program keeps running"
rm "$app/MobTable.ini"
start_app
if box=$(wait_box Tarnwick); then
  check "message box shown" yes yes
  answer_box "$box"
  # The table's box alone: the mob window's first show has no map to load and says nothing.
  quiet
  check "no box follows the table's" no "$(box_id Tarnwick >/dev/null && echo yes || echo no)"
  dismiss_boxes >/dev/null
  check "program still running" yes "$(alive)"
  check "map window titled Tarnwick" yes "$(wmctrl -l | grep -qE ' Tarnwick$' && echo yes || echo no)"
else
  fail "no message box"
fi
kill "$app_pid" 2>/dev/null

finish end-to-end "$work/app.log"
