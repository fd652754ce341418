#!/usr/bin/env bash
# The installed and the packed program on a real X server: an install into a new folder starts
# on the sample; an install over a folder of the user's data leaves it as it was and starts on
# it; the archive from CPack unpacks into one Tarnwick folder that starts on its sample.
#
#   install.sh <tarnwick executable> <sample data folder> <program version> <build dir>
#
# Exit 0: all passed; 1: a check failed; 77: no X server could be started (skipped).
set -uo pipefail
build="$4"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../install/helpers.sh" "$data"

# Starts the program in <folder> and waits for both windows, the mob window titled
# "  <first map key>"; sets map to the map window's id. The program stays running.
start_in() {
  app="$1"
  start_app
  if ! wait_window "$map_title" 15 >/dev/null || ! wait_window "  $2" 15 >/dev/null; then
    echo "  FAIL the windows did not appear"; cat "$work/app.log"
    failures=$((failures + 1))
    kill "$app_pid" 2>/dev/null
    return 1
  fi
  sleep 1.5
  map=$(window_id "$map_title")
}

echo "an install into a new folder starts on the sample"
fresh="$work/fresh"
cmake --install "$build" --prefix "$fresh" >"$work/install.log" 2>&1 || cat "$work/install.log"
if start_in "$fresh" "$first_key"; then
  check "map and mob window shown, the mob window on the sample's first map" yes yes
  # The window icon is ours: Qt sets _NET_WM_ICON only for a window with an icon.
  check "the map window has the application icon" yes \
    "$(xprop -id "$map" _NET_WM_ICON | grep -q 'Icon (256 x 256)' && echo yes || echo no)"
  close_app "$map"
fi

echo "an install over a folder of the user's own data leaves it untouched and starts on it"
own="$work/own"
own_data "$own"
before=$(data_fingerprint "$own")
cmake --install "$build" --prefix "$own" >"$work/install.log" 2>&1 || cat "$work/install.log"
check "data and settings byte-identical after the install" "$before" "$(data_fingerprint "$own")"
if start_in "$own" own_field; then
  check "started on the user's tables: the mob window shows own_field" yes yes
  check "with the user's settings: the map window at 200,120" "200 120" "$(outer "$map" | cut -d' ' -f1-2)"
  close_app "$map"
fi
check "the run changed only the settings file" "$(grep -v ' ./tarnwick.ini$' <<<"$before")" \
  "$(data_fingerprint "$own" | grep -v ' ./tarnwick.ini$')"

echo "the archive from CPack holds one Tarnwick folder that starts on its sample"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || cat "$work/cpack.log"
archive="$work/package/Tarnwick-$version-Linux-$(uname -m).tar.gz"
check "archive built" yes "$([ -f "$archive" ] && echo yes || echo no)"
check "one top folder, Tarnwick" Tarnwick "$(tar tzf "$archive" | cut -d/ -f1 | sort -u | tr '\n' ' ' | sed 's/ $//')"
mkdir -p "$work/unpacked"
tar xzf "$archive" -C "$work/unpacked"
unpacked="$work/unpacked/Tarnwick"
check "the sample in the archive, byte for byte" "$(data_fingerprint "$data")" "$(data_fingerprint "$unpacked")"
check "the archive's desktop entry validates" "" "$(desktop-file-validate "$unpacked/tarnwick.desktop" 2>&1)"
if start_in "$unpacked" "$first_key"; then
  check "the unpacked program shows the sample" yes yes
  close_app "$map"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures install check(s) failed"
  echo "--- program output"; cat "$work/app.log"
  exit 1
fi
echo "all install checks passed"
