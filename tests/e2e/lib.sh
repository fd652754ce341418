# Shared by the scripts that drive the built program from outside (tests/e2e, tests/install,
# bench.sh): a scratch folder, checks, an X server with a window manager, the program started
# in a folder of its own, and the helpers that find, measure, click, type into and close its
# windows and message boxes.
#
#   source tests/e2e/lib.sh
#   use_program <tarnwick executable> <sample data folder> <program version>
#   start_x
#
# Sourcing starts nothing: it makes $work (removed at exit, with everything started through
# these helpers stopped) and defines the functions. use_program names the program and its data
# for the helpers under "the program"; start_x starts the display.

lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$lib_dir/cannot_run.sh"

# Everything a suite shares with the rest of the machine is its own, so that suites can run side
# by side: a runtime folder, configuration and cache folders, and (unless the suite runs inside a
# session bus of its own already, TARNWICK_OWN_BUS=1) a session bus; the display is its own from
# start_x.
work=$(mktemp -d /tmp/tarnwick-e2e.XXXXXX)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/share"
# The interface language is the suite's, whatever the machine's locale: Japanese, or the one a
# pass of its own asks for (TARNWICK_E2E_LANGUAGE=en). Qt takes the system's interface languages
# from LANGUAGE first; the settings file's LANGUAGE key (write_settings) says the same.
e2e_language=${TARNWICK_E2E_LANGUAGE:-ja}
export LANGUAGE=$e2e_language
# say <Japanese> <English>: a text of the program in the suite's interface language.
say() { if [ "$e2e_language" == en ]; then echo "$2"; else echo "$1"; fi; }
display_pids=()  # the X server and the window manager, which quiet watches
pids=()     # stopped at exit: the X server, the window manager, busy loops
app_pid=""  # the program last started by start_app
bus_pid=""  # the suite's own session bus
cleanup() {
  local pid
  # (A stopped process gets the signal once it runs again: the failure the watch reports may be a
  # piece that was stopped.)
  for pid in "${pids[@]}" $app_pid $bus_pid; do
    kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A failure the display's watch found ends the suite through its usual end (watch_display).
trap 'exit 1' TERM
if [ -z "${TARNWICK_OWN_BUS:-}" ]; then
  unset DBUS_SESSION_BUS_ADDRESS
  if command -v dbus-daemon >/dev/null; then
    # A child of this script (not forked away), so that it ends with the suite even when the
    # suite is killed at its time limit.
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    bus_pid=$!
    for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
    [ -s "$work/bus" ] || cannot_run "a session bus (dbus-daemon) could not be started"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  fi
fi

# ---- checks ----

failures=0
# check <what> <expected> <actual>: prints ok or FAIL and counts the failures in $failures.
check() {
  if [ "$2" == "$3" ]; then
    echo "  ok   $1"
  else
    echo "  FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}
# fail <what>: a failure that has no expected value (something did not appear at all).
fail() {
  echo "  FAIL $*"
  failures=$((failures + 1))
}
# check_soon <what> <expected> <command...>: waits up to 15 s for the command to print the
# expected text, then, once the program and the display are quiet, checks that it still does:
# the window manager and the program need their time, and a value that only passes by on its
# way elsewhere must not count.
check_soon() {
  local what=$1 expected=$2 i
  shift 2
  for i in $(seq 150); do
    [ "$("$@")" == "$expected" ] && break
    sleep 0.1
  done
  quiet
  check "$what" "$expected" "$("$@")"
}
# finish <kind> [log...]: a suite's last word. With failed checks: their count, the logs given
# (the program's output) and status 1; else "all <kind> checks passed" and status 0. As the
# script's last command its status is the script's.
finish() {
  local kind=$1
  shift
  if [ "$failures" -gt 0 ]; then
    echo "$failures $kind check(s) failed"
    if [ $# -gt 0 ]; then
      echo "--- program output"
      cat "$@"
    fi
    return 1
  fi
  echo "all $kind checks passed"
}
# wait_for <seconds> <command...>: waits up to that long until the command succeeds; returns its
# last status.
wait_for() {
  local seconds=$1 i
  shift
  for i in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# ---- waiting for the program ----

# quiet [seconds]: waits (up to 10 s by default) until the program, the X server and the window
# manager have nothing left to do: in two looks after each other, 50 ms apart, none of their
# threads is running or waiting for a core, and together they used at most one clock tick (10 ms)
# of processor time since the look before (the program's own slow timers, such as its frame
# watch every 100 ms, cost less). This is what follows every key, click and move instead of a
# fixed pause: on an idle machine it returns in a tenth of a second, on a loaded one it waits as
# long as the work takes. (A timer of the program that fires later is not waited for; the
# checks after it wait for what it does.)
quiet() {
  local limit=$((${1:-10} * 20)) i calm=0 last=-1 now busy pid f line rest
  for i in $(seq "$limit"); do
    now=0
    busy=no
    # Read with the shell's own reads, no process started: this runs after every key.
    for pid in $app_pid "${display_pids[@]}"; do
      for f in /proc/"$pid"/task/*/stat; do
        read -r line 2>/dev/null <"$f" || continue
        rest=(${line##*) })  # state, ppid, ... utime is the 12th, stime the 13th
        case ${rest[0]} in R | D) busy=yes ;; esac
        now=$((now + rest[11] + rest[12]))
      done
    done
    if [ $busy == no ] && [ $last -ge 0 ] && [ $((now - last)) -le 1 ]; then
      calm=$((calm + 1))
      [ $calm -ge 2 ] && return 0
    else
      calm=0
    fi
    last=$now
    sleep 0.05
  done
  return 0
}
# settled <id...>: waits (up to 20 s) until the windows' outer bounds and frames have held still
# for a second (five looks 0.25 s apart): the window manager has framed them and the program's
# own corrections after a show are done. Returns 1 when they never held still.
settled() {
  local i same=0 last="" now id
  for i in $(seq 80); do
    now=$(for id in "$@"; do outer "$id" 2>/dev/null || echo gone; done)
    if [ "$now" == "$last" ]; then
      same=$((same + 1))
      [ $same -ge 4 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.25
  done
  return 1
}

# ---- the display ----

# Every X client a suite runs is bounded: a server or window manager that stops answering makes
# the call fail after $x_call_limit seconds instead of holding the suite until its time limit
# (watch_display then says which one stopped). Calls written with their own `timeout` keep it.
x_call_limit=15
for _tool in xprop xwininfo xdpyinfo xdotool wmctrl xclip xrandr xwd xmessage; do
  eval "$_tool() { timeout \"\$x_call_limit\" $_tool \"\$@\"; }"
done
unset _tool

# start_x [WxH]: starts Xvfb (default 1280x1024) on a display number of its own and openbox on
# it, exports DISPLAY, starts watch_display and returns once the window manager manages the
# screen. Fails naming the X server or the window manager when either does not start or answer
# within $x_limit seconds, with its log.
#
# The display number is taken as X servers take one: Xvfb holds /tmp/.X<n>-lock for it, which
# it makes atomically and refuses to share, so no other suite's server, nor KWin's or mutter's
# XWayland (which skip a number with a lock), can take the number or remove its socket file. A
# server without a lock file (as -displayfd starts one) counts as free to them: they delete its
# socket file while they look. And the server runs with -noreset: one that resets when its last
# client leaves makes a deleted socket file anew, and this version of the server then never reads
# from the client whose connection gets the old socket's descriptor number, which hangs that
# client in its connection set-up for good. Readiness is Xvfb's own signal: started with SIGUSR1
# ignored, it sends SIGUSR1 to its parent (this shell) once it accepts connections.
x_limit=20
start_x() {
  local i number first try xvfb_pid end
  need_tools Xvfb openbox xdotool wmctrl xprop xwininfo xdpyinfo
  /usr/bin/python3 -c 'import Xlib' 2>/dev/null ||
    cannot_run "python3-xlib is not installed (the window manager's watch needs it)"
  first=$((10 + $$ % 100))  # suites started at one moment try different numbers first
  for try in $(seq 0 300); do
    number=$((first + try))
    x_ready=""
    trap 'x_ready=yes' USR1
    (trap '' USR1 && exec Xvfb ":$number" -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset) \
      >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    end=$((SECONDS + x_limit))
    while [ -z "$x_ready" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do
      sleep 0.05
    done
    # Later signals of it (there are none with -noreset) must not end the suite.
    trap ':' USR1
    [ -n "$x_ready" ] && break
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      kill "$xvfb_pid"
      cat "$work/xvfb.log"
      cannot_run "the X server (Xvfb :$number) did not get ready for connections in $x_limit s"
    fi
    wait "$xvfb_pid" 2>/dev/null
    # Another server holds the number (its lock, or its socket without a lock): the next one.
    grep -qE 'already active for display|Cannot establish any listening sockets' \
      "$work/xvfb.log" && continue
    cat "$work/xvfb.log"
    cannot_run "the X server (Xvfb :$number) did not start"
  done
  [ -n "$x_ready" ] || cannot_run "no display number from :$first to :$number was free"
  pids+=($xvfb_pid)
  display_pids=($xvfb_pid)
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  timeout 5 xdpyinfo >/dev/null 2>&1 || {
    cat "$work/xvfb.log"
    cannot_run "the X server (Xvfb $DISPLAY) did not answer a client within 5 s of getting ready"
  }
  # A window mapped before the window manager manages the screen is adopted later with its
  # frame around its old place: the window manager must have announced itself and its work
  # area before anything starts.
  local wm_pid
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  end=$((SECONDS + x_limit))
  until timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
    timeout 5 xprop -root _NET_WORKAREA 2>/dev/null | grep -q " = "; do
    if ! kill -0 "$wm_pid" 2>/dev/null || [ $SECONDS -ge $end ]; then
      echo "--- openbox's log"
      cat "$work/openbox.log"
      timeout 5 xdpyinfo >/dev/null 2>&1 || {
        echo "--- Xvfb's log"
        cat "$work/xvfb.log"
        cannot_run "the X server (Xvfb $DISPLAY) stopped answering while the window manager started"
      }
      kill -0 "$wm_pid" 2>/dev/null && kill "$wm_pid" &&
        cannot_run "the window manager (openbox) did not announce itself on $DISPLAY in $x_limit s"
      cannot_run "the window manager (openbox) ended while it started on $DISPLAY"
    fi
    sleep 0.1
  done
  display_pids+=($wm_pid)
  watch_display "Xvfb $DISPLAY" "$xvfb_pid" "$work/xvfb.log" openbox "$wm_pid" "$work/openbox.log"
  quiet
}

# watch_display <server name> <server pid or ""> <server log> <window manager name> <its pid>
# <its log>:
# from now on, every two seconds, asks the X server for a property and the window manager for a
# frame (wm_ping.py), each bounded. When one of them ends, or misses twice in a row, the suite
# fails at once, naming it and what it did not answer, with its log; without the watch a
# stopped window manager leaves every wait of the suite to run out, one after another.
watch_display() {
  local server=$1 server_pid=$2 server_log=$3 wm=$4 wm_pid=$5 wm_log=$6 suite=$$
  (
    abort() {  # abort <what failed> <log>
      {
        echo "  FAIL $1"
        echo "--- its log ($2)"
        tail -n 40 "$2" 2>/dev/null
      } >&2
      # The suite runs its trap once the command it waits for ends: what it waits for ends now.
      kill -TERM "$suite" 2>/dev/null
      end_tree "$suite" "$BASHPID"
      exit 0
    }
    end_tree() {  # end_tree <pid> <pid to spare>: ends every process below that one but the spared
      local child
      for child in $(ps -o pid= --ppid "$1"); do
        [ "$child" == "$2" ] && continue
        end_tree "$child" "$2"
        kill -TERM "$child" 2>/dev/null && kill -CONT "$child" 2>/dev/null
      done
    }
    # probe <count variable> <what did not answer> <log> <command...>: asks the bounded
    # question; the second miss in a row ends the suite. Returns the command's status.
    probe() {
      local count=$1 what=$2 log=$3
      shift 3
      if "$@" >/dev/null 2>&1; then
        printf -v "$count" 0
        return 0
      fi
      printf -v "$count" %d $((${!count} + 1))
      [ "${!count}" -lt 2 ] || abort "$what within 5 s, twice" "$log"
      return 1
    }
    server_misses=0 wm_misses=0
    while sleep 2; do
      kill -0 "$suite" 2>/dev/null || exit 0
      [ -z "$server_pid" ] || kill -0 "$server_pid" 2>/dev/null ||
        abort "the X server ($server) ended" "$server_log"
      probe server_misses "the X server ($server) did not answer a property request" \
        "$server_log" timeout 5 xprop -root -len 0 _NET_SUPPORTING_WM_CHECK || continue
      kill -0 "$wm_pid" 2>/dev/null || abort "the window manager ($wm) ended" "$wm_log"
      probe wm_misses "the window manager ($wm) did not answer a frame request" "$wm_log" \
        timeout 10 /usr/bin/python3 "$lib_dir/wm_ping.py" 5
    done
  ) &
  pids+=($!)
}

# ---- the program ----

app="$work/app"  # the folder start_app starts the program from
# use_program <tarnwick executable> <sample data folder> <program version>: sets exe, data,
# version, the map window's title map_title, the sample's first map first_key and the mob
# window's title on it, mob_title.
use_program() {
  exe=$1
  data=$2
  version=$3
  map_title="Tarnwick Ver$version"
  first_key=$(head -n1 "$data/DataTable.ini" | cut -d= -f1)
  mob_title="  $first_key"
}

# fresh_app: a new $app with a copy of the executable and the sample data, no settings file.
fresh_app() {
  rm -rf "$app"
  mkdir -p "$app"
  cp "$exe" "$app/tarnwick"
  cp -r "$data/." "$app/"
}
# The command that starts the program in $app: the executable, or for a build run through
# another program (Wine) that program and its arguments.
app_command=(./tarnwick)
# start_app [command prefix...]: starts $app_command in $app (its output in $work/app.log),
# behind an optional prefix such as setpriv; sets app_pid.
start_app() {
  (cd "$app" && exec "$@" "${app_command[@]}" >"$work/app.log" 2>&1) &
  app_pid=$!
}
# wait_windows [mob title] [seconds]: waits (default 30 s) for the map window and the mob window
# (default $mob_title), waits until the window manager has framed them and they hold still, and
# sets map and mob to their ids. On a timeout it reports a failure, stops the program and
# returns 1.
wait_windows() {
  local mob_name=${1:-$mob_title} seconds=${2:-30}
  if ! map=$(wait_window "$map_title" "$seconds") || ! mob=$(wait_window "$mob_name" "$seconds") ||
    ! settled "$map" "$mob"; then
    fail "the windows did not appear and hold still"
    kill "$app_pid" 2>/dev/null
    return 1
  fi
  quiet
  # Looked up again: a window the program made anew while settling has a new id.
  map=$(wait_window "$map_title" 5)
  mob=$(wait_window "$mob_name" 5)
}
# start_windows [mob title] [seconds]: start_app, then wait_windows.
start_windows() {
  start_app
  wait_windows "$@"
}
# close_app <map window id>: closes the map window as the window manager's close box does, so
# the program's close step runs, and waits up to 5 s for the program to end.
close_app() {
  wmctrl -i -c "$(printf 0x%x "$1")"
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the program did not end after its map window was closed"
  kill "$app_pid" 2>/dev/null
}
# alive: yes while the program last started runs, else no.
alive() { kill -0 "$app_pid" 2>/dev/null && echo yes || echo no; }

# ---- windows and message boxes ----

# window_id <title>: the id of the visible window with exactly this title (xdotool's own search
# is a case-insensitive regular expression, so it only narrows the candidates). A search that
# fails outright (a window vanished under it, the X server too slow to answer) is tried again;
# only a search that answers without such a window means there is none.
window_id() {
  local id pattern try candidates
  pattern=$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$1")
  for try in 1 2 3; do
    candidates=$(timeout 10 xdotool search --onlyvisible --name "^$pattern\$" 2>"$work/search.err")
    for id in $candidates; do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]; then
        echo "$id"
        return 0
      fi
    done
    # An X error (a window gone while it was looked at) or a timeout: the search failed.
    [ -s "$work/search.err" ] || return 1
    sleep 0.1
  done
  return 1
}
# wait_window <title> [seconds]: waits (default 10 s) for window_id and prints the id.
wait_window() {
  local i
  for i in $(seq $((${2:-10} * 10))); do
    window_id "$1" && return 0
    sleep 0.1
  done
  return 1
}
# wait_gone <title> [seconds]: yes once no window has this title (waits up to 10 s), else no.
wait_gone() {
  local i
  for i in $(seq $((${2:-10} * 10))); do
    window_id "$1" >/dev/null || { echo yes; return; }
    sleep 0.1
  done
  echo no
}
# box_id <caption>: the id of a message box (a dialog window) with this caption. The program's
# boxes are captioned with the application's title: "Tarnwick" until the map window has its
# own title, then $map_title. Where the windows carry no type (boxes_typed=no: Wine types every
# top-level window as normal), the caption alone finds it.
boxes_typed=yes
box_id() {
  local id pattern
  pattern=$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$1")
  for id in $(xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ] || continue
    if [ $boxes_typed == no ] || xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q DIALOG; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# wait_box <caption> [seconds]: waits (default 10 s) for box_id and prints the id.
wait_box() {
  local i
  for i in $(seq $((${2:-10} * 10))); do box_id "$1" && return 0; sleep 0.1; done
  return 1
}
# answer_box <id>: activates a message box and presses Enter on it, as a user answers it.
answer_box() { timeout 5 xdotool windowactivate --sync "$1" key Return 2>/dev/null; }
# active: the id of the active window, in decimal as the look-ups print it.
active() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p' | cut -d, -f1)"; }

# popups: the program's own pop-up windows on screen, "id WxH tip|menu" each (menus and hints
# are not managed by the window manager).
popups() {
  local id info kind
  # Only the program's own viewable windows are looked at closely: a look at every window of the
  # screen takes seconds on a loaded machine.
  for id in $(xdotool search --onlyvisible --class '^tarnwick$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'IsViewable' <<<"$info" || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    kind=menu
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && kind=tip
    echo "$id $(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info") $kind"
  done
}
# menu_size: the size "WxH" of the open context menu, waiting up to 10 s; "none" when none opens.
menu_size() {
  local size end=$((SECONDS + 10))
  while [ $SECONDS -le $end ]; do
    size=$(popups | awk '$3 == "menu" {print $2; exit}')
    [ -n "$size" ] && { echo "$size"; return; }
    sleep 0.1
  done
  echo none
}
# tip_shown: yes once a hint of the program shows (waits up to 6 s), else no.
tip_shown() {
  local end=$((SECONDS + 6))
  while [ $SECONDS -le $end ]; do
    popups | grep -q ' tip$' && { echo yes; return; }
    sleep 0.1
  done
  echo no
}
# stacked_above <id> <other id...>: yes when the first window is stacked above all the others
# (by _NET_CLIENT_LIST_STACKING), else "below <id>" or "not listed".
stacked_above() {
  local order top rest pos_top pos
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' |
    while read -r hex; do printf '%d\n' "$hex"; done)
  top=$1
  shift
  pos_top=$(grep -nx "$top" <<<"$order" | cut -d: -f1)
  [ -n "$pos_top" ] || { echo "not listed"; return; }
  for rest in "$@"; do
    pos=$(grep -nx "$rest" <<<"$order" | cut -d: -f1)
    [ -n "$pos" ] && [ "$pos" -gt "$pos_top" ] && { echo "below $rest"; return; }
  done
  echo yes
}

# ---- geometry ----

# client_rect <id>: the client rectangle "x y w h" of a window on the screen.
client_rect() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}
# frame_extents <id>: "left right top bottom" of the frame the window manager put around it.
frame_extents() {
  local ext
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  tr ',' ' ' <<<"${ext:-0,0,0,0}"
}
# outer <id>: the outer bounds "x y w h" of a window, its frame included.
outer() {
  local x y w h l r t b
  read -r x y w h <<<"$(client_rect "$1")"
  read -r l r t b <<<"$(frame_extents "$1")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# outer_pos <id>: the outer top-left corner "x y" of a window.
outer_pos() { outer "$1" | cut -d' ' -f1-2; }
# above <id>: yes when the window stays on top (_NET_WM_STATE_ABOVE), else no.
above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo yes || echo no; }

# ---- input ----

# clip_set <text>: puts the text on the clipboard and waits until the clipboard gives it back.
clip_set() {
  local text=$1
  printf '%s' "$text" | timeout 5 xclip -selection clipboard -i
  wait_for 10 eval '[ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" == "$text" ]'
}
# click_at <id> <x> <y> [button]: clicks at a point of a window's client area.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; }
# click <x> <y> [button]: clicks at a point of the screen and waits until the program is quiet.
click() {
  timeout 5 xdotool mousemove "$1" "$2" click "${3:-1}" 2>/dev/null
  quiet
}
# keys <key...>: presses keys (xdotool key names: ctrl+c, shift+F10, Menu, Return) on whatever
# window is active, as typed on the keyboard, and waits until the program is quiet.
keys() {
  timeout 5 xdotool key --delay 80 "$@" 2>/dev/null
  quiet
}
# drag_by <id> <x> <y> <dx> <dy>: drags with the left button from a point of a window's client
# area by (dx, dy) screen pixels, in steps as a hand does.
drag_by() {
  local id=$1 x y i steps=10
  read -r x y _ _ <<<"$(client_rect "$id")"
  x=$((x + $2)); y=$((y + $3))
  xdotool mousemove "$x" "$y"; quiet
  xdotool mousedown 1; quiet
  # The steps' pace is a hand's, not a wait: each step is a motion event of its own.
  for i in $(seq $steps); do
    xdotool mousemove -- $((x + $4 * i / steps)) $((y + $5 * i / steps)); sleep 0.05
  done
  quiet
  xdotool mouseup 1; quiet
}
# menu_command <id> <x> <y> <n>: chooses the n-th command (separators do not count) of the
# context menu opened by a right click at a point of a window's client area.
menu_command() {
  local x y
  read -r x y _ _ <<<"$(client_rect "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click 3
  [ "$(menu_size)" != none ] || { fail "no menu opened by the right click"; return 1; }
  xdotool key --delay 80 $(printf 'Down %.0s' $(seq "$4")) Return
  quiet
}

# ---- load and screens ----

# busy_start [seconds]: keeps both cores busy, as a loaded machine would be, for at most that
# long (default 120); the load ends with busy_stop or, at the latest, when the script exits.
busy_pids=()
busy_start() {
  local i
  for i in 1 2; do
    timeout "${1:-120}" sh -c 'while :; do :; done' &
    busy_pids+=($!)
    pids+=($!)
  done
}
# busy_stop: ends the load of busy_start.
busy_stop() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  busy_pids=()
}
# split_monitors <width> <height>: splits the screen into two monitors of that size side by
# side, the left one primary. They last only while a client (the window manager) stays.
split_monitors() {
  xrandr --setmonitor TARNWICK-LEFT "$1/300x$2/300+0+0" screen >/dev/null &&
    xrandr --setmonitor TARNWICK-RIGHT "$1/300x$2/300+$1+0" none >/dev/null
}

# ---- files ----

# The keys of the settings file, in the order a close writes them, each at the value
# write_settings gives it unless told otherwise: the thirteen of the windows, then the interface
# language.
SETTINGS_STOCK=(TOP=100 LEFT=120 INDEX=0 WIDTH=300 D_LEFT=420 D_TOP=100 D_WIDTH=770 D_HEIGHT=200
  STAY_TOP=1 VIEW_STYLE=1 ALPHABLEND=0 ALPHA_VALUE=196 SELLIST_VIEW=1 "LANGUAGE=$e2e_language")
SETTINGS_KEYS=("${SETTINGS_STOCK[@]%%=*}")

# write_settings [--only] KEY=value...: the program's settings file ($app/tarnwick.ini), CRLF:
# every key in the file's order, at the value given or its stock value; with --only just the keys
# given, in the order given.
write_settings() {
  local kv key given lines=()
  if [ "${1:-}" == --only ]; then
    shift
    lines=("$@")
  else
    for kv in "${SETTINGS_STOCK[@]}"; do
      key=${kv%%=*}
      for given in "$@"; do [ "${given%%=*}" == "$key" ] && kv=$given; done
      lines+=("$kv")
    done
  fi
  {
    printf '[OPTION]\r\n'
    for kv in "${lines[@]}"; do printf '%s\r\n' "$kv"; done
  } >"$app/tarnwick.ini"
}

# settings_keys <settings file>: the settings as "KEY=value" lines, in the file's order.
settings_keys() {
  local key
  for key in "${SETTINGS_KEYS[@]}"; do
    grep -a -m1 "^$key=" "$1" | tr -d '\r'
  done
}
# data_checksums <folder> [name...]: path and checksum of every file of a folder but the
# executable and the named ones; compared before and after a run, it shows the data unchanged.
data_checksums() {
  local dir=$1 skip=(-e ' ./tarnwick$') name
  shift
  for name in "$@"; do skip+=(-e " ./$name\$"); done
  (cd "$dir" && find . -type f -exec md5sum {} + | sort -k2 | grep -v "${skip[@]}")
}
