#!/usr/bin/env bash
# Puts Tarnwick into the desktop's application menu, or takes it out again.
#
#   ./tarnwick-menu.sh add      the menu entry starts the tarnwick beside this script
#   ./tarnwick-menu.sh remove   takes the entry and its icons out of the menu
#
# The entry is written to ~/.local/share/applications/tarnwick.desktop and the icons into the
# hicolor theme under ~/.local/share/icons (under $XDG_DATA_HOME where that is set). Nothing in
# the program's folder is changed. Moving the folder later: run "add" again from its new place.
set -euo pipefail

folder=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
entry="$data_home/applications/tarnwick.desktop"
icons="$data_home/icons/hicolor"
sizes=(16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256)

usage() {
  echo "usage: $0 add|remove" >&2
  exit 2
}

# Menus watch the applications folder themselves. An icon cache in the theme folder, where there
# is one, would hide icons it does not list: bring it up to date (none is created).
refresh_caches() {
  if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -f -t "$icons" 2>/dev/null || true
  fi
}

# A value of the desktop entry's string type: a backslash is written as two.
entry_string() { printf '%s' "${1//\\/\\\\}"; }

# The program's path as one argument of the Exec key: in double quotes, with ", `, $ and \
# escaped inside them, then as a string value, and % doubled since it starts a field code.
exec_argument() {
  local quoted="$1"
  quoted=${quoted//\\/\\\\}
  quoted=${quoted//\"/\\\"}
  quoted=${quoted//\`/\\\`}
  quoted=${quoted//\$/\\\$}
  quoted=${quoted//%/%%}
  entry_string "\"$quoted\""
}

add() {
  if [ ! -x "$folder/tarnwick" ] || [ ! -f "$folder/tarnwick.desktop" ]; then
    echo "tarnwick-menu: $folder holds no installed Tarnwick (tarnwick and tarnwick.desktop)" >&2
    exit 1
  fi
  case "$folder" in
    *$'\n'* | *$'\r'*)
      echo "tarnwick-menu: a desktop entry cannot name a folder with a line break in its name" >&2
      exit 1
      ;;
  esac
  mkdir -p "$data_home/applications"
  local line temp="$entry.new"
  {
    while IFS= read -r line || [ -n "$line" ]; do
      case "$line" in
        Exec=*)
          # Only Exec takes field codes, so a "%" there is written "%%"; but GLib looks for the
          # program under Exec's first word before undoing that, and drops an entry whose
          # program it does not find. For such a folder the entry starts the program from the
          # folder that Path names, and Exec holds no "%".
          if [[ "$folder" == *%* ]]; then
            echo 'Exec=sh -c "exec ./tarnwick"'
          else
            echo "Exec=$(exec_argument "$folder/tarnwick")"
          fi
          echo "TryExec=$(entry_string "$folder/tarnwick")"
          echo "Path=$(entry_string "$folder")"
          ;;
        TryExec=* | Path=*) ;;
        *) printf '%s\n' "$line" ;;
      esac
    done <"$folder/tarnwick.desktop"
  } >"$temp"
  mv -f "$temp" "$entry"
  local size
  for size in "${sizes[@]}"; do
    mkdir -p "$icons/$size/apps"
    cp -f "$folder/icons/hicolor/$size/apps/tarnwick.png" "$icons/$size/apps/tarnwick.png"
  done
  mkdir -p "$icons/scalable/apps"
  cp -f "$folder/icons/hicolor/scalable/apps/tarnwick.svg" "$icons/scalable/apps/tarnwick.svg"
  refresh_caches
  echo "Tarnwick is in the application menu ($entry); it starts $folder/tarnwick"
}

remove() {
  rm -f "$entry"
  local size
  for size in "${sizes[@]}"; do rm -f "$icons/$size/apps/tarnwick.png"; done
  rm -f "$icons/scalable/apps/tarnwick.svg"
  refresh_caches
  echo "Tarnwick is no longer in the application menu"
}

[ $# -eq 1 ] || usage
case "$1" in
  add) add ;;
  remove) remove ;;
  *) usage ;;
esac
