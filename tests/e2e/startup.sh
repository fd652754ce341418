#!/usr/bin/env bash
# The program's answers before any window: --help and --version need no display, an unknown
# option is named in one line with status 2, and a start without a reachable display says so in
# one line and exits 1 instead of aborting.
#
#   startup.sh <tarnwick executable> <sample data folder> <program version>
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"

# Runs the program with only the given variables; prints "<status> <lines of stdout> <lines of
# stderr>" and keeps both outputs.
run() {
  timeout 20 env -i PATH="$PATH" "$@" >"$work/out" 2>"$work/err"
  echo "$? $(wc -l <"$work/out") $(wc -l <"$work/err")"
}

echo "--version and --help without a display"
check "--version: status 0, one line" "0 1 0" "$(run "$exe" --version)"
check "--version names the version" "Tarnwick $version" "$(cat "$work/out")"
check "--help: status 0, nothing on stderr" "0 0" "$(run "$exe" --help | cut -d' ' -f1,3)"
check "--help shows the usage" yes "$(grep -q '^Usage: tarnwick' "$work/out" && echo yes || echo no)"

echo "an unknown option is named, with no window opened"
# No display is given: a start that went on would say so instead. Qt's own options and the
# value after --check are no unknown options.
for args in "--chek" "-x" "--version --colour" "--check $work/none -q" "-platform offscreen --verbose"; do
  # shellcheck disable=SC2086
  check "[$args] status 2, one line on stderr, nothing on stdout" "2 0 1" "$(run "$exe" $args)"
  check "[$args] names the option and the --help hint" \
    "tarnwick: unknown option ${args##* } (tarnwick --help lists the options)" "$(cat "$work/err")"
done
check "-style fusion --version: Qt's option passes" "0 1 0" "$(run "$exe" -style fusion --version)"
check "--check FOLDER with a dash in its name" "2 0" \
  "$(run "$exe" --check "$work/-none" | cut -d' ' -f1,3)"

echo "no display at all, and displays that cannot be reached"
for vars in "" "DISPLAY=:999" "DISPLAY=:999 WAYLAND_DISPLAY=tarnwick-none XDG_RUNTIME_DIR=$work/runtime"; do
  # shellcheck disable=SC2086
  check "[$vars] status 1, one line on stderr, no window" "1 0 1" "$(run $vars "$exe")"
  check "[$vars] says what is missing" yes \
    "$(grep -qE '^tarnwick: (no display|cannot reach the display)' "$work/err" && echo yes || echo no)"
done

echo "a platform the user names still wins"
check "QT_QPA_PLATFORM=offscreen --version" "0 1 0" "$(run QT_QPA_PLATFORM=offscreen "$exe" --version)"

finish start-up
