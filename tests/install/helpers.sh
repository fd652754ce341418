# Shared by the install tests: a user's own data folder and a fingerprint of a folder's data.
#
#   source helpers.sh <sample data folder>    (after tests/e2e/lib.sh: write_settings)

sample_data="$1"

# A user's own game data in <folder>: the three tables, a picture and a mob list under the
# sample's names but with other bytes, a map of their own, a note and a settings file. The first
# map is own_field, so the mob window is titled "  own_field"; the settings put the map window
# at (200, 120).
own_data() {
  local dir=$1
  mkdir -p "$dir/map" "$dir/dat"
  printf 'own_field=Own Field\r\ntidepool=My Tidepool\r\n' >"$dir/DataTable.ini"
  {
    head -n 1 "$sample_data/MobTable.ini"
    sed -n 2p "$sample_data/MobTable.ini" | LC_ALL=C sed 's/^[^\t]*\t/Own Rat\t/'
  } >"$dir/MobTable.ini"
  printf 'Own Rat\tOwn Cheese\r\n' >"$dir/ItemTable.ini"
  printf 'Own Rat\r\nOwn Rat\r\n' >"$dir/dat/own_field.txt"
  printf 'Own Rat\r\n' >"$dir/dat/tidepool.txt"
  cp "$sample_data/map/windpass.bmp" "$dir/map/own_field.bmp"
  cp "$sample_data/map/ember_cave01.bmp" "$dir/map/tidepool.bmp"
  printf 'where the rare drops were\n' >"$dir/notes.txt"
  app=$dir write_settings --only LEFT=200 TOP=120 INDEX=0 STAY_TOP=0
}

# Path and checksum of every file in <folder> except the program's own files (the executable, its
# desktop entry, the menu script, the user guide, the data format reference, the icons and the
# sample), which an install may replace.
data_fingerprint() {
  (cd "$1" && find . \( -type f -o -type l \) ! -path './icons/*' ! -path './sample/*' \
    ! -path ./tarnwick ! -path ./tarnwick.desktop ! -path ./tarnwick-menu.sh \
    ! -path ./user-guide.md ! -path ./user-guide.ja.md ! -path ./data-format.md \
    -exec md5sum {} + | sort -k2)
}
