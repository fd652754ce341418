#!/usr/bin/env bash
# One copy per program folder, on a real X server: a second start of the same folder brings the
# running copy to the front and ends; a copy in another folder runs on its own; a killed copy
# does not keep the next start from running.
#
#   one_copy.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"
start_x

# How many visible windows carry exactly this title.
count_windows() {
  local id n=0
  for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ] && n=$((n + 1))
  done
  echo "$n"
}
# start_in <folder>: starts the program there; sets last_pid.
start_in() {
  (cd "$1" && exec ./tarnwick >>"$work/second.log" 2>&1) &
  last_pid=$!
}
# ends_within <seconds>: sets ended to the exit status of the program last started by start_in
# once it ends, or to "running" when it still runs after that time.
ends_within() {
  ended=running
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$last_pid" 2>/dev/null; then
      wait "$last_pid"
      ended=$?
      return
    fi
    sleep 0.1
  done
}

fresh_app
start_windows || { cat "$work/app.log"; exit 1; }
first_pid=$app_pid

echo "a second start of the same folder brings the running copy to the front and ends"
# Something else in front: the mob window, then the map window minimised.
xdotool windowactivate --sync "$mob" 2>/dev/null
check_soon "the mob window is active before" "$mob" active
start_in "$app"
ends_within 20
check "the second start ends at once, without error" 0 "$ended"
check_soon "the map window is active" "$map" active
check "still one map window" 1 "$(count_windows "$map_title")"
check "still one mob window" 1 "$(count_windows "$mob_title")"
check "the first copy runs on" yes "$(kill -0 "$first_pid" 2>/dev/null && echo yes || echo no)"
xdotool windowminimize --sync "$map" 2>/dev/null
quiet
start_in "$app"
ends_within 20
check "a minimised copy: the second start ends" 0 "$ended"
check_soon "a minimised copy: the map window is shown again and active" "$map" active

# Once more with both cores busy, as on a loaded machine.
xdotool windowactivate --sync "$mob" 2>/dev/null
busy_start 60
start_in "$app"
ends_within 20
check "cores busy: the second start ends" 0 "$ended"
check_soon "cores busy: the map window is active" "$map" active
busy_stop

echo "a copy in another folder runs on its own"
other="$work/other folder [2]"
mkdir -p "$other"
cp "$exe" "$other/tarnwick"
cp -r "$data/." "$other/"
start_in "$other"
ends_within 5
check "the other folder's copy keeps running" running "$ended"
other_pid=$last_pid
pids+=("$other_pid")
for _ in $(seq 100); do [ "$(count_windows "$map_title")" -ge 2 ] && break; sleep 0.1; done
check "two map windows" 2 "$(count_windows "$map_title")"
kill "$other_pid" 2>/dev/null
wait "$other_pid" 2>/dev/null

echo "a killed copy does not block the next start"
kill -9 "$first_pid"
wait "$first_pid" 2>/dev/null
for _ in $(seq 50); do [ "$(count_windows "$map_title")" -eq 0 ] && break; sleep 0.1; done
start_in "$app"
ends_within 5
check "the next start runs" running "$ended"
next_pid=$last_pid
pids+=("$next_pid")
check "and shows its windows" yes "$(wait_window "$map_title" 15 >/dev/null && echo yes || echo no)"
app_pid=$next_pid
settled "$(window_id "$map_title")"
close_app "$(window_id "$map_title")"

finish one-copy "$work/app.log" "$work/second.log"
