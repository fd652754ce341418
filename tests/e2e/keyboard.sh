#!/usr/bin/env bash
# Every function of both windows and both dialogs from the keyboard alone, real keys on Xvfb +
# openbox, and what a screen reader reads meanwhile through AT-SPI (python3-pyatspi, on a
# session bus of the script's own): the windows by their titles, a name on every control a
# reader can land on, sorting by the headers (keys and the reader's press action), the drop
# hint of a row reached by keys, the result count spoken when a search ends.
#
#   keyboard.sh <tarnwick executable> <sample data folder> <program version>
#
# The walk runs twice: idle, then, for the steps whose outcome depends on timing, with both
# cores kept busy. E2E_PASSES names the passes to run ("idle busy" unless set; ctest runs each
# as a test of its own). Exit 0: all passed; 1: a check failed or the suite cannot run here (no X
# server, no session bus or no pyatspi; 77 instead with TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
# The session bus is the suite's own (lib.sh), started with the suite's runtime folder: the
# accessibility bus it starts on demand puts its socket there, not in a folder another suite's
# reader would share.
source "$(dirname "$0")/cannot_run.sh"
need_tools dbus-daemon
source "$(dirname "$0")/lib.sh"
[ -n "$bus_pid" ] || cannot_run "the suite's own session bus did not start"
use_program "$@"
need_tools xclip
reader_py=/usr/bin/python3
"$reader_py" -c 'import pyatspi' 2>/dev/null || cannot_run "python3-pyatspi is not installed"
start_x
# The accessibility bus (at-spi2-core), which the session bus starts on demand: without it the
# suite could only fail every read.
need_tools dbus-send
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  2>&1 | grep -q 'string "unix:' ||
  cannot_run "the accessibility bus (at-spi2-core, org.a11y.Bus) did not start"
# Qt speaks to the accessibility bus only when asked to, or when a reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# reader <command...>: what reader.py answers. It retries a failed or empty read itself; a probe
# that dies (a starved D-Bus call can end in GLib's trap) or answers nothing is run again, within
# 40 s in all. "unnamed" answers nothing when all is well, so only its failures are retried.
reader() {
  local out status deadline=$((SECONDS + 40))
  while :; do
    out=$(timeout 30 "$reader_py" "$(dirname "$0")/reader.py" "$@" 2>/dev/null)
    status=$?
    if [ $status -eq 0 ] && { [ -n "$out" ] || [ "$1" == unnamed ]; }; then break; fi
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  [ -n "$out" ] && printf '%s\n' "$out"
  return $status
}

# The mob names of a map's list, sorted as the mob名 column sorts them (bytes, a-z folded):
# the first one, as UTF-8.
first_by_name() {
  local list="$data/dat/$1.txt" cp932
  # Lists may be UTF-8 (the program reads them as CP932 then); the order is CP932's.
  cp932=$(iconv -f UTF-8 -t CP932 <"$list" 2>/dev/null) || cp932=$(cat "$list")
  printf '%s\n' "$cp932" | tr -d '\r' | grep -av '^$' | LC_ALL=C sort -f | head -n1 |
    iconv -f CP932 -t UTF-8
}
# The first mob of a map's list, as UTF-8: the first row of an unsorted list.
first_listed() {
  local line
  line=$(head -n1 "$data/dat/$1.txt" | tr -d '\r')
  iconv -f UTF-8 -t UTF-8 <<<"$line" 2>/dev/null || iconv -f CP932 -t UTF-8 <<<"$line"
}
title_shown() { wait_window "  $1" 15 >/dev/null && echo yes || echo no; }
# menu <n>: with a context menu just opened by the keyboard (it opens on its first command),
# chooses its n-th command.
menu() {
  local downs=() i
  for ((i = 1; i < $1; i++)); do downs+=(Down); done
  keys "${downs[@]}" Return
}
# tab_to <pattern>: presses Tab until the focused control ("role|name", as a reader tells it)
# matches the extended regular expression.
tab_to() {
  local i
  for i in $(seq 8); do
    grep -qE "$1" <<<"$(reader focused)" && return 0
    keys Tab
  done
  fail "[$pass] Tab did not reach $1"
  return 1
}
# tick_over: waits out the map window's focus tick (a single 0.7 s timer after every fit of the
# map window), which puts the keyboard back into the selector: keys typed before it lands can go
# to the selector instead of where Tab took them. With the map window already active and the
# selector already focused the tick leaves no sign to wait for, so its time is waited out.
tick_over() {
  sleep 1
  quiet
}
# The map window's own menu, from its picture, once the focus tick has landed: else it could
# take the focus back to the selector between the Tab and the Menu key.
picture_menu() {
  to_map_window
  tick_over
  tab_to '\|マップ画像$' && keys Menu
}
# focus_tick: waits for the map window's focus tick after a fit (最前面表示 refits the window):
# 0.7 s after the fit it activates the map window and gives the selector the keyboard, so a
# window switched to before it would lose the keyboard again. The menu command leaves the focus
# on the picture, so the selector's focus is the tick's sign.
focus_tick() {
  wait_for 20 eval 'reader focused | grep -qE "^(combo box|text)\|"' ||
    fail "[$pass] the focus tick did not give the selector the keyboard"
}
# The mob window by the map it shows ($shown); its native window is made anew with the map
# window's.
to_mob_window() { activate "  $shown"; }
# activate <title>: activates the window, as the window manager's window switch does, and
# waits until it is the active one (a window made anew may take a moment to be mapped).
activate() {
  local i id
  for i in $(seq 30); do
    id=$(window_id "$1") && timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null
    sleep 0.2
    [ -n "$id" ] && [ "$(active)" == "$id" ] && { quiet; return 0; }
  done
  fail "[$pass] could not switch to the window $1"
  return 1
}
mob_width() {
  local id
  id=$(window_id "  $shown") || { echo none; return; }
  outer "$id" | cut -d' ' -f3
}
# The map window's id is looked up afresh: 最前面表示 makes its native window anew.
to_map_window() { activate "$map_title"; }
map_above() { above "$(window_id "$map_title")"; }
# windows_read: the program's windows as a reader lists them, sorted, on one line.
windows_read() { reader windows | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }
expected_windows() { printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }
# watch <seconds> [press-header]: records, for at most that long, what the program tells screen readers, in the
# background, into $work/heard.
watch() {
  rm -f "$work/heard"
  timeout 60 "$reader_py" "$(dirname "$0")/reader.py" watch "$work/heard" "$@" 2>/dev/null &
  watcher=$!
  for _ in $(seq 50); do grep -q '^listening' "$work/heard" 2>/dev/null && break; sleep 0.1; done
}
# spoken <pattern>: yes once what is heard holds a line matching the extended expression (waits
# up to 20 s), else no; the recording ends then.
spoken() {
  local i said=no
  for i in $(seq 200); do
    grep -qE "$1" "$work/heard" 2>/dev/null && { said=yes; break; }
    kill -0 "$watcher" 2>/dev/null || break
    sleep 0.1
  done
  grep -qE "$1" "$work/heard" 2>/dev/null && said=yes
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  echo $said
}

walk() {
  local pass=$1 first second
  fresh_app
  start_windows || return
  xdotool mousemove 1270 1010  # the mouse out of the way: every hint below is the keyboard's
  # The focus tick puts the keyboard into the selector.
  wait_for 30 eval 'reader focused | grep -qE "^(combo box|text)\|"' ||
    fail "[$pass] the selector did not get the keyboard focus"

  echo "[$pass] the map window"
  check "[$pass] windows read as windows by their titles" \
    "$(expected_windows "frame|$map_title" "frame|$mob_title")" "$(windows_read)"
  second=$(sed -n 2p "$data/DataTable.ini" | cut -d= -f1)
  keys Down
  check "[$pass] Down in the selector loads the next map" yes "$(title_shown "$second")"
  tick_over  # the map loaded by Down was fitted: Tab then Return must not race the tick
  clip_set mistwood
  keys ctrl+v Tab Return  # the typed key, then 検索
  check "[$pass] 検索 by Tab and Enter finds the typed key" yes "$(title_shown mistwood01)"
  picture_menu
  menu 1  # Mobデータ表示
  check "[$pass] Mobデータ表示 hides the mob window" yes "$(wait_gone "  mistwood01")"
  picture_menu
  menu 1
  check "[$pass] Mobデータ表示 shows it again" yes "$(title_shown mistwood01)"
  shown=mistwood01
  picture_menu
  menu 2  # 最前面表示
  check_soon "[$pass] 最前面表示 off" no map_above
  focus_tick
  picture_menu
  menu 2
  check_soon "[$pass] 最前面表示 on again" yes map_above
  focus_tick

  echo "[$pass] the mob window: a row's hint, sorting, layouts, the hint switch"
  to_mob_window
  keys Down
  check "[$pass] a row reached by keys shows its drops" yes "$(tip_shown)"
  keys Tab space  # the headers; mob名 sorts
  first=$(first_by_name mistwood01)
  check "[$pass] Space on the mob名 header sorts by name" "$first" "$(reader cell Mobデータ 0 0)"
  keys Right Right Right Right space  # HP
  local by_hp
  by_hp=$(reader cell Mobデータ 0 0)
  keys Home shift+Tab  # mob名 picked again, back to the rows
  watch 50 press-header
  keys Tab  # the reader presses the header that gets the focus
  check "[$pass] a screen reader's press on a header sorts" yes \
    "$(spoken '^pressed\|table column header\|mob名\|$')"
  check "[$pass] ... by that column (by HP the first was $by_hp)" "$first" \
    "$(reader cell Mobデータ 0 0)"
  keys shift+Tab Menu Right Down Down Return  # データ表示形式 > 詳細
  check "[$pass] 詳細 by keys: 20 columns" 20 "$(reader columns Mobデータ)"
  check_soon "[$pass] ... and the window 1200 wide" 1200 mob_width
  keys Menu Right Down Return  # 通常
  check "[$pass] 通常 by keys: 12 columns" 12 "$(reader columns Mobデータ)"
  keys Menu Down Return  # ドロップアイテム表示 off
  keys Down
  check "[$pass] with the hints switched off a row shows none" no "$(tip_shown)"
  keys Menu Down Return  # on again

  # The busy pass leaves out this step and the mob search: a box and dialogs that wait for each
  # other and for the reads, with nothing timed in the program that load could reorder.
  if [ "$pass" == idle ]; then
    echo "[$pass] a layout change while the selector names no map keeps the map shown"
    to_map_window
    tab_to '^(combo box|text)\|'
    clip_set zzz
    keys ctrl+v
    to_mob_window
    keys Menu Right Return  # 簡易
    check "[$pass] no box: the map shown is loaded again" no \
      "$(box_id "$map_title" >/dev/null && echo yes || echo no)"
    check "[$pass] the title still names the map" yes "$(title_shown mistwood01)"
    check "[$pass] ... and the list holds its rows, in the new layout" "$(first_listed mistwood01)/6" \
      "$(reader cell Mobデータ 0 0)/$(reader columns Mobデータ)"
  fi

  echo "[$pass] the map search, by keys only"
  to_map_window
  tab_to '^push button\|マップ検索$' && keys Return  # ﾏｯﾌﾟ
  local dialog
  if dialog=$(wait_window "マップ検索" 15); then
    watch 50
    tab_to '^check box\|Mobの種族が全て一致$'
    keys space Tab Tab Tab Tab Tab space Tab ctrl+a 3 0 0 Tab Tab Tab Return
    # (種族 ticked, Flee ticked and 300 typed right after it, 検索). The faulty list of the
    # tests' data (a blank line in hollow_crypt's) ends the search with the list error, after
    # the maps found before it.
    if box=$(wait_box "$map_title" 10); then answer_box "$box"; quiet; fi
    check "[$pass] the count is spoken when the search ends" yes \
      "$(spoken '^object:state-changed:showing\|notification\|0個\|$')"
    watch 50
    keys Tab space  # the results after 検索; the first one
    check "[$pass] the result chosen by keys loads its map" yes "$(title_shown bandit_camp)"
    check "[$pass] ... and is read by its map's name" yes \
      "$(spoken '^object:state-changed:focused\|list item\|bandit_camp\|$')"
    shown=bandit_camp
    keys Escape
    check "[$pass] Esc closes the map search" yes "$(wait_gone "マップ検索")"
  else
    fail "[$pass] ﾏｯﾌﾟ did not open the map search"
  fi

  if [ "$pass" == idle ]; then
    echo "[$pass] the mob search, by keys only"
    picture_menu
    menu 7  # Mob検索...
    if dialog=$(wait_window "Mob検索" 15); then
      watch 50
      clip_set 'セイキ'
      keys ctrl+v Return  # Enter in the name box searches
      check "[$pass] Enter in the name box searches; the count is spoken" yes \
        "$(spoken '^object:state-changed:showing\|notification\|1個\|$')"
      keys Tab Tab Tab Tab Tab space  # to the results (after 検索), the first one
      check "[$pass] the result chosen by keys loads its map" yes "$(title_shown sky_chapel)"
      shown=sky_chapel
      # A list of one column whose rows are read by their texts alone: no heading "1" anywhere.
      check "[$pass] the results are read as the maps' names, without headings" \
        "columns| |sky_chapel" "$(reader lines 検索結果 | tr '\n' ' ' | sed 's/ $//')"
      check "[$pass] no control a reader can reach goes unnamed" "" "$(reader unnamed | sort -u | tr '\n' ' ')"
      check "[$pass] every window by its title" \
        "$(expected_windows "dialog|Mob検索" "frame|$map_title" "frame|  sky_chapel")" \
        "$(windows_read)"
      keys Escape
    else
      fail "[$pass] Mob検索... did not open the mob search"
    fi
  fi

  echo "[$pass] 終了 from the keyboard"
  picture_menu
  menu 8
  for _ in $(seq 50); do [ "$(alive)" == no ] && break; sleep 0.1; done
  check "[$pass] the program ends and writes its settings" "no yes" \
    "$(alive) $([ -s "$app/tarnwick.ini" ] && echo yes || echo no)"
}

for pass in ${E2E_PASSES:-idle busy}; do
  [ "$pass" == busy ] && busy_start 240
  walk "$pass"
  busy_stop
done
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
