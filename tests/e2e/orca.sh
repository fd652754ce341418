#!/usr/bin/env bash
# What a blind player hears: the built program with Debian's screen reader Orca, speaking through
# speech-dispatcher and espeak-ng into ALSA's null device (no sound card needed), on a display,
# session bus and accessibility bus of the script's own. Orca's log, written line by line, is the
# record of what was spoken ("SPEECH OUTPUT:" lines). Every task is walked by real keys: choosing
# a map, a typed key and 検索, a row read cell by cell, sorting by a column, both searches, a
# result chosen, a map without a picture and one without a mob list, the menus. What is expected
# is in the suite's interface language (lib.sh's `say`; TARNWICK_E2E_LANGUAGE=en for English).
#
#   orca.sh <tarnwick executable> <sample data folder> <program version>
#
# The walk runs twice: idle, then with both cores kept busy (E2E_PASSES names the passes to run,
# "idle busy" unless set; ctest runs each as a test of its own). Every wait is for a line Orca
# speaks, up to one generous limit ($limit seconds). Exit 0: all passed; 1: a check failed or a
# piece is missing (77, skipped, for a missing piece only with TARNWICK_ALLOW_SKIP=1).
set -uo pipefail

# missing <what>: a piece the suite cannot run without.
missing() {
  if [ "${TARNWICK_ALLOW_SKIP:-}" == 1 ]; then
    echo "SKIPPED: $1 is missing"
    exit 77
  fi
  echo "FAIL: $1 is missing (tools/setup.sh installs it)"
  exit 1
}
# The session bus is lib.sh's, started after the suite's runtime folder is set, so the
# accessibility bus's socket is the suite's own too.
command -v dbus-daemon >/dev/null || missing "dbus-daemon (package dbus-daemon)"
for tool in Xvfb openbox xdotool wmctrl xprop xwininfo xdpyinfo xclip orca speech-dispatcher \
  espeak-ng; do
  command -v "$tool" >/dev/null || missing "$tool"
done
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
  missing "speech-dispatcher's espeak-ng module (package speech-dispatcher-espeak-ng)"
[ -e /usr/lib/x86_64-linux-gnu/speech-dispatcher/spd_alsa.so ] ||
  missing "speech-dispatcher's ALSA output (package speech-dispatcher-audio-plugins)"
/usr/bin/python3 -c 'import pyatspi, orca.debug' 2>/dev/null || missing "python3-pyatspi or orca"
[ -x /usr/libexec/at-spi-bus-launcher ] || missing "the accessibility bus (package at-spi2-core)"

here=$(dirname "$0")
source "$here/lib.sh"
use_program "$@"
start_x
limit=${ORCA_LIMIT:-40}  # seconds: the one limit of every wait

# Orca, speech-dispatcher and ALSA read their settings from a home of the suite's own: sound
# goes to the null device, speech-dispatcher speaks with espeak-ng through ALSA.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
printf 'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' \
  >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
export GSETTINGS_BACKEND=memory
# The program speaks to the accessibility bus from its start, whenever Orca came up.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
log="$work/orca.log"
orca_pid=""
# speech-dispatcher leaves the session behind (it forks away): stopped by its pid file.
stop_speech() {
  local file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
  [ -s "$file" ] && kill "$(cat "$file")" 2>/dev/null
}
# ORCA_LOG=<file> keeps Orca's log for a look afterwards.
trap '[ -n "${ORCA_LOG:-}" ] && cp "$log" "$ORCA_LOG"; stop_speech; cleanup' EXIT

# ---- what Orca spoke ----

from=0  # the log line after which `heard` looks
# mark: what is spoken from now on counts.
mark() { from=$(wc -l <"$log"); }
# heard: the lines spoken since the mark, one a line, without time and voice.
heard() {
  tail -n +$((from + 1)) "$log" | grep -a 'SPEECH OUTPUT:' |
    sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/'\[?\{.*$//"
}
# wait_heard <extended regular expression>: waits until a line spoken since the mark matches;
# true when one did within the limit.
wait_heard() {
  local i
  for i in $(seq $((limit * 10))); do
    grep -qE -- "$1" <<<"$(heard)" && return 0
    sleep 0.1
  done
  return 1
}
# expect <what> <extended regular expression>: checks that Orca spoke a matching line since the
# mark (waiting for it), and shows what it spoke instead when it did not.
expect() {
  if wait_heard "$2"; then
    echo "  ok   $1: $(heard | grep -E -- "$2" | head -n1)"
  else
    fail "$1: nothing spoken matched /$2/; spoken: $(heard | tr '\n' '|')"
    return 1
  fi
}
# press <key...>: marks, then presses the keys as typed on the keyboard.
press() {
  mark
  timeout 10 xdotool key --delay 120 "$@" 2>/dev/null
}
# step <what> <extended regular expression> <key...>: presses the keys and waits for the line
# that shows they had their effect, before anything further is pressed.
step() {
  local what=$1 pattern=$2
  shift 2
  press "$@"
  wait_heard "$pattern" && return 0
  fail "$what: nothing spoken matched /$pattern/; spoken: $(heard | tr '\n' '|')"
  return 1
}
# activate <title>: the window manager's switch to a window, as Alt+Tab does; Orca names it.
activate() {
  local id i
  id=$(wait_window "$1" "$limit") || { fail "no window $1"; return 1; }
  [ "$(active)" == "$id" ] && return 0
  mark
  for i in $(seq "$limit"); do
    timeout 10 xdotool windowactivate --sync "$id" 2>/dev/null
    [ "$(active)" == "$id" ] && break
    sleep 1
  done
  wait_heard "^$1 frame" || fail "switching to $1 was not spoken"
}
# tab_to <extended regular expression> [key]: presses Tab (or the key given), each time waiting
# for Orca to speak the control reached, until that matches.
tab_to() {
  local i j
  for i in $(seq 12); do
    press "${2:-Tab}"
    # Key echoes end with a blank; what a control says does not.
    wait_heard '[^ ]$' || break
    # A control's text can come before its name: give its lines a moment to follow.
    for j in $(seq 20); do
      grep -qE -- "$1" <<<"$(heard)" && return 0
      sleep 0.1
    done
  done
  fail "${2:-Tab} did not reach /$1/; spoken last: $(heard | tr '\n' '|')"
  return 1
}
key_errors() { grep -c 'keyEventError' "$work/app.log" 2>/dev/null || true; }

start_orca() {
  : >"$log"
  # Orca says its own words (roles, "notification") as it always has: the suite's LANGUAGE
  # pins the program's interface alone.
  env -u LANGUAGE /usr/bin/python3 "$here/orca_log.py" "$log" info -u "$work/orca-prefs" -d braille \
    >"$work/orca.out" 2>&1 &
  orca_pid=$!
  pids+=($orca_pid)
  mark
  wait_heard '^Screen reader on' || {
    cat "$work/orca.out"
    fail "Orca did not start speaking"
    return 1
  }
}

# ---- the walk ----

# What the program says, in the suite's language. The map keys and the names from the data stay
# as they are.
selector="^$(say 'マップ選択' 'Map selection') editable combo box"
search_button="^$(say '検索' 'Search') push button"
# count <map key>: the notification of the map listed with its monster count.
count() { say "^notification $1 Mob [0-9]+体" "^notification $1: [0-9]+ mobs?"; }

# The sample: bandit_camp has no picture, old_harbor no mob list, sky_chapel's mob セイキ is
# found by the mob search.
walk() {
  local pass=$1 first_size errors_before
  echo "[$pass] starting"
  fresh_app
  mark
  start_windows || return
  errors_before=$(key_errors)
  # The focus tick puts the keyboard into the selector.
  wait_heard "$selector" || fail "[$pass] the selector's focus was not spoken"

  echo "[$pass] choosing a map"
  press Down
  expect "[$pass] Down in the selector: the next map's name" '^タルン平原 南' || return
  expect "[$pass] ... the map shown and its monster count" "$(count tarn_field02)" || return
  # The map was fitted: the focus tick puts the keyboard back into the selector 0.7 s later, and
  # would take it from 検索 between the Tab and the Return below. The selector has the keyboard
  # already, so the tick leaves nothing to hear: its time is waited out.
  sleep 1

  echo "[$pass] a typed key, then 検索"
  step "[$pass] typing, then Tab to 検索" "$search_button" ctrl+a b a n d i t Tab || return
  press Return
  expect "[$pass] 検索 on a typed key: the map found, its count, its missing picture" \
    "$(count bandit_camp) $(say 'マップ画像がありません' 'No map picture')" || return
  # Without a picture no fit follows, and no focus tick: the focus stays on 検索, the control
  # after the selector.
  tab_to "$selector" shift+Tab || return
  press ctrl+a o l d underscore h a r b o r Tab Return
  expect "[$pass] a map without a mob list says so" \
    "^notification old_harbor$(say ' マップ対応データがありません' ': No mob data for this map')" || return
  wait_heard "$selector" || fail "[$pass] the focus tick was not spoken"

  echo "[$pass] the menus"
  press Menu
  expect "[$pass] the selector's menu opens on its first item" "^$(say '貼り付け' 'Paste')" || return
  press Escape
  sleep 1

  echo "[$pass] the mob list, by cells, and its headers"
  # After the map's fit, the focus tick activates the map window: only then the switch.
  step "[$pass] tidepool, and the focus tick" "$selector" \
    ctrl+a t i d e p o o l Tab Return || return
  activate "  tidepool" || return
  press Down
  expect "[$pass] a row reached by Down" '^アワフグ' || return
  first_size=$(/usr/bin/python3 "$here/reader.py" cell "$(say Mobデータ 'Mob data')" 0 2 2>/dev/null)
  press Right Right
  expect "[$pass] Right reads one cell under its column's heading" "^Size column header $first_size" || return
  press Tab
  expect "[$pass] Tab to the headers: the picked column" "^$(say mob名 "Mob name") table column header" || return
  press Right
  expect "[$pass] Right picks the next column, spoken" "^notification $(say 種族 Race)\\.?$" || return
  press space
  expect "[$pass] Space sorts by it, and the order is spoken" \
    "^notification $(say '種族 昇順' 'Race, ascending')" || return
  press shift+Tab Menu
  expect "[$pass] the list's menu opens on its first item" "^$(say データ表示形式 Layout)" || return
  press Escape

  echo "[$pass] the map search"
  activate "$map_title" || return
  tab_to "^$(say マップ検索 'Map Search') push button" || return
  press Return
  expect "[$pass] ﾏｯﾌﾟ opens the map search" "^$(say マップ検索 'Map Search') dialog" || return
  step "[$pass] to its 検索" "$search_button" shift+Tab || return
  press Return
  expect "[$pass] 検索 with no condition: the count" "^notification $(say 0個 '0 maps')\\.?$" || return

  echo "[$pass] the mob search and a result"
  press Escape
  activate "$map_title" || return
  tab_to "^$(say Mob検索 'Mob Search') push button" || return
  press Return
  expect "[$pass] Mob opens the mob search on its name field" "^$(say Mob名 'Mob name') text" || return
  clip_set 'セイキ'
  press ctrl+v Return
  expect "[$pass] Enter in the name field: the count" "^notification $(say 1個 '1 map')\\.?$" || return
  # Backwards: Orca 43 says nothing of the empty アイテム名 field on the way forwards (Qt reports
  # its caret there before its focus).
  tab_to "^$(say 検索結果 Results)" shift+Tab || return
  press space
  expect "[$pass] the result chosen: its map and count" "$(count sky_chapel)" || return
  press Escape

  echo "[$pass] $(($(key_errors) - errors_before)) keyEventError line(s) from the program"
  close_app "$(window_id "$map_title")"
}

start_orca || exit 1
for pass in ${E2E_PASSES:-idle busy}; do
  [ "$pass" == busy ] && busy_start 600
  walk "$pass"
  # A walk cut short leaves the program running.
  kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  busy_stop
done

# Qt's accessibility bridge asks the screen reader about every key and waits 100 ms for the
# answer; a later one is printed as keyEventError ... NoReply and the key is delivered anyway.
# Without a reader listening to keys the registry answers at once: no such line. (With the idle
# pass: a quiet machine's check.)
if [[ " ${E2E_PASSES:-idle busy} " == *" idle "* ]]; then
  echo "[keys] without Orca"
  kill "$orca_pid"
  wait "$orca_pid" 2>/dev/null
  fresh_app
  if start_windows; then
    timeout 10 xdotool key --delay 120 Down Down Up Tab shift+Tab Down 2>/dev/null
    sleep 1
    check "[keys] no keyEventError when no reader listens to the keys" 0 "$(key_errors)"
    close_app "$map"
  fi
fi
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
