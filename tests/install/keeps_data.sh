#!/usr/bin/env bash
# A player's data is never written over. An install and the archive lay out only the program's
# own files: the executable, the desktop entry, the menu script, the user guide, the icons and
# the sample in sample/. Installing or unpacking a newer build over a folder of data, whatever
# its path holds, changes no data file. The menu script adds the entry for a folder and takes it
# out again.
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
# The archive of this build, unpacked over <parent>/Tarnwick.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || cat "$work/cpack.log"
archive=$(ls "$work"/package/Tarnwick-*.tar.gz 2>/dev/null | head -n1)
unpack_into() { tar xzf "$archive" -C "$(dirname "$1")"; }
# Every file and link in <folder>, with its checksum.
every_file() { (cd "$1" && find . \( -type f -o -type l \) -exec md5sum {} + | sort -k2); }
sample_fingerprint=$(every_file "$source_dir/sample/data")
program_files="./data-format.md ./tarnwick ./tarnwick-menu.sh ./tarnwick.desktop ./user-guide.ja.md ./user-guide.md"

echo "an install into a new folder lays out the program and its sample, nothing else"
fresh="$work/My Games/Tarnwick"
install_into "$fresh"
check "executable" yes "$([ -x "$fresh/tarnwick" ] && echo yes || echo no)"
check "the sample in sample/, byte for byte" "$sample_fingerprint" "$(every_file "$fresh/sample")"
check "no data file beside the executable" "" "$(data_fingerprint "$fresh")"
check "the program's own files at the top" "$program_files" \
  "$(cd "$fresh" && find . -maxdepth 1 -type f | sort | tr '\n' ' ' | sed 's/ $//')"
check "the icon" yes "$([ -f "$fresh/icons/hicolor/48x48/apps/tarnwick.png" ] &&
  [ -f "$fresh/icons/hicolor/scalable/apps/tarnwick.svg" ] && echo yes || echo no)"
check "the desktop entry validates" "" "$(desktop-file-validate "$fresh/tarnwick.desktop" 2>&1)"

echo "the archive holds one Tarnwick folder laid out the same way"
check "archive built" yes "$([ -f "$archive" ] && echo yes || echo no)"
check "one top folder, Tarnwick" Tarnwick "$(tar tzf "$archive" | cut -d/ -f1 | sort -u | tr '\n' ' ' | sed 's/ $//')"
mkdir -p "$work/unpacked"
tar xzf "$archive" -C "$work/unpacked"
check "the same files as the install" "$(cd "$fresh" && find . | sort)" \
  "$(cd "$work/unpacked/Tarnwick" && find . | sort)"

echo "installing or unpacking a newer build over a folder of data changes no data file"
# The player's data as it comes: tables in any letter case, pictures and lists, settings, an old
# program and an old sample from an earlier version beside them.
own() { own_data "$1"; }
mixed_case() {
  own_data "$1"
  mv "$1/DataTable.ini" "$1/datatable.ini"
  mv "$1/MobTable.ini" "$1/MOBTABLE.INI"
  mv "$1/map" "$1/Map"
}
pictures_only() { own_data "$1"; rm "$1"/*Table.ini; }
after_an_older_version() {
  own_data "$1"
  printf 'old program' >"$1/tarnwick"
  mkdir -p "$1/sample" && printf 'old=Old\r\n' >"$1/sample/DataTable.ini"
  # The old layout put the sample's tables at the top: those are the player's now.
  cp "$source_dir/sample/data/ItemTable.ini" "$1/ItemTable.ini"
}
linked_settings() {
  own_data "$1"
  mv "$1/tarnwick.ini" "$1/settings-kept.ini"
  ln -s settings-kept.ini "$1/tarnwick.ini"
}
# Names that globs, patterns, shells and desktop entries treat specially.
names=("Tarnwick [v1]" "Games * all" "what?" "100% mine" 'cost $HOME' "ゲーム データ" "a'b\"c")
n=0
for name in "${names[@]}"; do
  for setup in own mixed_case pictures_only after_an_older_version linked_settings; do
    n=$((n + 1))
    for how in install unpack; do
      parent="$work/over/$n-$how/$name"
      folder="$parent/Tarnwick"
      "$setup" "$folder"
      before=$(data_fingerprint "$folder")
      if [ "$how" == install ]; then install_into "$folder"; else unpack_into "$folder"; fi
      check "$how over $setup in '$name': every data file as it was" "$before" "$(data_fingerprint "$folder")"
      # The archive's executable is stripped, the installed one is not.
      [ "$how" == install ] && new_program="$fresh/tarnwick" || new_program="$work/unpacked/Tarnwick/tarnwick"
      check "$how over $setup in '$name': the new program in place" \
        "$(md5sum <"$new_program")" "$(md5sum <"$folder/tarnwick")"
      check "$how over $setup in '$name': the new sample in place" "$sample_fingerprint" \
        "$(every_file "$folder/sample")"
    done
  done
done

echo "the menu script adds a desktop entry for the installed folder and takes it out again"
export HOME="$work/home"
unset XDG_DATA_HOME
entry="$HOME/.local/share/applications/tarnwick.desktop"
icons="$HOME/.local/share/icons/hicolor"
before=$(every_file "$fresh")
"$fresh/tarnwick-menu.sh" add >"$work/menu.log" 2>&1 || cat "$work/menu.log"
check "entry written" yes "$([ -f "$entry" ] && echo yes || echo no)"
check "the entry validates" "" "$(desktop-file-validate "$entry" 2>&1)"
# A blank in the folder's name: the path is quoted as one argument.
check "the entry starts the installed program" "Exec=\"$fresh/tarnwick\"" "$(grep '^Exec=' "$entry")"
check "and names its icon" "Icon=tarnwick" "$(grep '^Icon=' "$entry")"
icon_files=$(cd "$icons" 2>/dev/null && find . -name 'tarnwick.*' | sort | tr '\n' ' ')
check "icons in the hicolor theme" "./128x128/apps/tarnwick.png ./16x16/apps/tarnwick.png ./22x22/apps/tarnwick.png ./24x24/apps/tarnwick.png ./256x256/apps/tarnwick.png ./32x32/apps/tarnwick.png ./48x48/apps/tarnwick.png ./64x64/apps/tarnwick.png ./scalable/apps/tarnwick.svg " "$icon_files"
check "the program folder unchanged" "$before" "$(every_file "$fresh")"
"$fresh/tarnwick-menu.sh" remove >"$work/menu.log" 2>&1 || cat "$work/menu.log"
check "entry removed" no "$([ -e "$entry" ] && echo yes || echo no)"
check "icons removed" "" "$(find "$icons" -name 'tarnwick.*' 2>/dev/null)"

echo "GLib loads the entry in every folder: only Exec takes field codes"
# What GLib makes of the entry: the working folder and the program it checks for, or nothing
# when it refuses the entry.
glib_view() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:
    info = None
print("refused" if info is None else info.get_string("Path") + "|" + info.get_string("TryExec"))
PY
}
if /usr/bin/python3 -c 'import gi' 2>/dev/null; then
  for name in "${names[@]}"; do
    folder="$work/menu/$name/Tarnwick"
    install_into "$folder"
    "$folder/tarnwick-menu.sh" add >"$work/menu.log" 2>&1 || cat "$work/menu.log"
    check "'$name': the entry validates" "" "$(desktop-file-validate "$entry" 2>&1)"
    check "'$name': GLib loads it for this folder" "$folder|$folder/tarnwick" "$(glib_view "$entry")"
    check "'$name': Japanese name and comment" 2 "$(grep -c '^\(Name\|Comment\)\[ja\]=' "$entry")"
  done
else
  echo "  FAIL python3-gi is not installed (Debian package python3-gi)"
  failures=$((failures + 1))
fi

finish install
