#!/usr/bin/env bash
# A user's data is never written over: not by a build or a rebuild of the folder ./run.sh starts
# from, not by an install over a folder that holds data. An install into a new folder lays out
# the program, the sample, the icons and a valid desktop entry; the menu script adds the entry
# for that folder and takes it out again.
#
#   keeps_data.sh <build dir> <source dir>
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"  # $work and check; no display is needed
source "$source_dir/tests/install/helpers.sh" "$source_dir/sample/data"
if ! command -v desktop-file-validate >/dev/null; then
  echo "FAIL: desktop-file-validate is not installed (Debian package desktop-file-utils)"
  exit 1
fi
install_into() { cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || cat "$work/install.log"; }
sample_fingerprint=$(data_fingerprint "$source_dir/sample/data")

echo "an install into a new folder lays out the program and the sample"
fresh="$work/My Games/Tarnwick"
install_into "$fresh"
check "executable" yes "$([ -x "$fresh/tarnwick" ] && echo yes || echo no)"
check "the sample's files, byte for byte" "$sample_fingerprint" "$(data_fingerprint "$fresh")"
check "the icon" yes "$([ -f "$fresh/icons/hicolor/48x48/apps/tarnwick.png" ] &&
  [ -f "$fresh/icons/hicolor/scalable/apps/tarnwick.svg" ] && echo yes || echo no)"
check "the desktop entry validates" "" "$(desktop-file-validate "$fresh/tarnwick.desktop" 2>&1)"

echo "an install over a folder that holds data leaves every data file as it was"
# A folder is the user's own once it holds a table (in any case) or anything under map or dat.
own() { own_data "$1"; }
pictures_only() { own_data "$1"; rm "$1"/*Table.ini; }
lower_case_table() { mkdir -p "$1"; printf 'own_field=Own\r\n' >"$1/datatable.ini"; }
sample_after_a_run() { install_into "$1"; printf '[OPTION]\r\nLEFT=7\r\n' >"$1/tarnwick.ini"; rm "$1/map/tidepool.bmp"; }
for setup in own pictures_only lower_case_table sample_after_a_run; do
  folder="$work/$setup"
  "$setup" "$folder"
  before=$(data_fingerprint "$folder")
  install_into "$folder"
  check "$setup: data untouched" "$before" "$(data_fingerprint "$folder")"
  check "$setup: program installed" yes "$([ -x "$folder/tarnwick" ] && echo yes || echo no)"
done

echo "building and rebuilding never writes over the data in the folder ./run.sh starts from"
run_folder="$work/sample-run"
tree="$work/rebuild-tree"
configure() {
  cmake -S "$source_dir/tests/install/rebuild" -B "$tree" -DTARNWICK_SOURCE_DIR="$source_dir" \
    -DRUN_FOLDER="$run_folder" -DSTAMP="$1" >"$work/build.log" 2>&1 || cat "$work/build.log"
}
build_tree() { cmake --build "$tree" >"$work/build.log" 2>&1 || cat "$work/build.log"; }
configure 1
build_tree
check "a first build puts the sample into the empty folder" "$sample_fingerprint" "$(data_fingerprint "$run_folder")"
# The user's data replaces the sample, then the program is changed and rebuilt.
rm -rf "${run_folder:?}"/*
own_data "$run_folder"
before=$(data_fingerprint "$run_folder")
configure 2
build_tree
check "the rebuilt program is copied in" 2 "$("$run_folder/tarnwick"; echo $?)"
check "data untouched after a rebuild" "$before" "$(data_fingerprint "$run_folder")"
build_tree
check "data untouched after a build with nothing to do" "$before" "$(data_fingerprint "$run_folder")"

echo "the menu script adds a desktop entry for the installed folder and takes it out again"
export HOME="$work/home"
unset XDG_DATA_HOME
entry="$HOME/.local/share/applications/tarnwick.desktop"
icons="$HOME/.local/share/icons/hicolor"
before=$(cd "$fresh" && find . -type f -exec md5sum {} + | sort -k2)
"$fresh/tarnwick-menu.sh" add >"$work/menu.log" 2>&1 || cat "$work/menu.log"
check "entry written" yes "$([ -f "$entry" ] && echo yes || echo no)"
check "the entry validates" "" "$(desktop-file-validate "$entry" 2>&1)"
# A blank in the folder's name: the path is quoted as one argument.
check "the entry starts the installed program" "Exec=\"$fresh/tarnwick\"" "$(grep '^Exec=' "$entry")"
check "and names its icon" "Icon=tarnwick" "$(grep '^Icon=' "$entry")"
icon_files=$(cd "$icons" 2>/dev/null && find . -name 'tarnwick.*' | sort | tr '\n' ' ')
check "icons in the hicolor theme" "./128x128/apps/tarnwick.png ./16x16/apps/tarnwick.png ./22x22/apps/tarnwick.png ./24x24/apps/tarnwick.png ./256x256/apps/tarnwick.png ./32x32/apps/tarnwick.png ./48x48/apps/tarnwick.png ./64x64/apps/tarnwick.png ./scalable/apps/tarnwick.svg " "$icon_files"
check "the program folder unchanged" "$before" "$(cd "$fresh" && find . -type f -exec md5sum {} + | sort -k2)"
"$fresh/tarnwick-menu.sh" remove >"$work/menu.log" 2>&1 || cat "$work/menu.log"
check "entry removed" no "$([ -e "$entry" ] && echo yes || echo no)"
check "icons removed" "" "$(find "$icons" -name 'tarnwick.*' 2>/dev/null)"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
