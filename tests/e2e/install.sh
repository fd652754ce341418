#!/usr/bin/env bash
# The installed and the packed program on a real X server: an install into a new folder starts
# on the sample; an install over a folder of the user's data leaves it as it was and starts on
# it; the archive from CPack unpacks into one Tarnwick folder that starts on its sample; in a
# folder the user cannot write, closing reports the settings file's write error once.
#
#   install.sh <tarnwick executable> <data folder> <program version> <build dir>
#
# The install lays out this tree's bundled sample (sample/data), so that is the sample compared
# and started on here, whatever data folder the other suites are given.
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
build="$4"
source "$(dirname "$0")/lib.sh"
use_program "$1" "$(cd "$(dirname "$0")/../../sample/data" && pwd)" "$3"
source "$(dirname "$0")/../install/helpers.sh" "$data"
start_x

# Starts the program in <folder> and waits for both windows, the mob window titled
# "  <first map key>"; sets map and mob. The program stays running.
start_in() {
  app="$1"
  start_windows "  $2" || { cat "$work/app.log"; return 1; }
}

# yes when a window carries our icon in the small sizes the desktop asks for.
has_icon() {
  local sizes
  sizes=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)')
  [[ "$sizes" == *"Icon (16 x 16)"* && "$sizes" == *"Icon (48 x 48)"* ]] && echo yes || echo no
}

echo "an install into a new folder starts on the sample"
fresh="$work/fresh"
cmake --install "$build" --prefix "$fresh" >"$work/install.log" 2>&1 || cat "$work/install.log"
if start_in "$fresh" "$first_key"; then
  check "map and mob window shown, the mob window on the sample's first map" yes yes
  # The windows carry our icon: Qt sets _NET_WM_ICON only for a window with an icon.
  check "the map window has the application icon" yes "$(has_icon "$map")"
  check "the mob window has the application icon" yes "$(has_icon "$mob")"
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
check "the sample in the archive's sample/, byte for byte" \
  "$(cd "$data" && find . -type f -exec md5sum {} + | sort -k2)" \
  "$(cd "$unpacked/sample" && find . -type f -exec md5sum {} + | sort -k2)"
check "no data beside the unpacked program" "" "$(data_fingerprint "$unpacked")"
check "the archive's desktop entry validates" "" "$(desktop-file-validate "$unpacked/tarnwick.desktop" 2>&1)"
if start_in "$unpacked" "$first_key"; then
  check "the unpacked program shows the sample" yes yes
  close_app "$map"
fi

echo "in a program folder the user cannot write, the close shows the settings error once"
readonly_dir="$work/readonly"
cmake --install "$build" --prefix "$readonly_dir" >"$work/install.log" 2>&1 || cat "$work/install.log"
if [ "$(id -u)" -eq 0 ]; then
  # Root may write anywhere: run the program as nobody, in a folder that belongs to root.
  chmod 755 "$work"
  other_runtime="$work/runtime-nobody"
  mkdir -m 700 "$other_runtime"
  chown 65534:65534 "$other_runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups
    env XDG_RUNTIME_DIR="$other_runtime" HOME="$other_runtime")
else
  chmod a-w "$readonly_dir"
  as_user=()
fi
app="$readonly_dir"
start_app "${as_user[@]}"
if wait_windows; then
  wmctrl -i -c "$(printf 0x%x "$map")"
  # The error report is captioned with the application's title, the map window's by then.
  if box=$(wait_box "$map_title" 15); then
    check "the settings write error is shown" yes yes
    answer_box "$box"
  else
    check "the settings write error is shown" yes no
  fi
  quiet
  check "only once" no "$(box_id "$map_title" >/dev/null && echo yes || echo no)"
  ended=no
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
  check "the program then ends" yes "$ended"
  check "no settings file written" no "$([ -e "$readonly_dir/tarnwick.ini" ] && echo yes || echo no)"
else
  cat "$work/app.log"
fi
kill "$app_pid" 2>/dev/null
chmod -R u+w "$readonly_dir"

finish install "$work/app.log"
