#!/usr/bin/env bash
# `tarnwick --check [FOLDER]` on the built program, without a display: the folder a start
# would read (sample/ beside a program folder without tables), a repaired copy of the tests'
# data that reports nothing, damaged copies named line by line, the exit statuses, and a data
# folder left exactly as it was.
#
#   check.sh <tarnwick executable> <data folder> <program version>
#
# The data folder is the sample with its four faults (make_sample --with-faults): a map without
# a picture, one without a mob list, a blank line and a monster MobTable.ini lacks.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"

# Runs the program without any display; prints "<status> <lines of stderr>", keeps stdout.
run() {
  timeout 60 env -i PATH="$PATH" "$@" >"$work/out" 2>"$work/err"
  echo "$? $(wc -l <"$work/err")"
}
has() { grep -qF -- "$1" "$work/out" && echo yes || echo no; }
# The folder's names, sizes and change times, to see that nothing was written.
snapshot() { find "$1" -printf '%p %s %C@\n' | sort; }

echo "--help names --check"
run "$exe" --help >/dev/null
check "--help shows --check [FOLDER]" yes "$(has "--check [FOLDER]")"

echo "a program folder without tables: the check reads its sample/"
prog="$work/prog"
mkdir -p "$prog"
cp "$exe" "$prog/tarnwick"
cp -r "$data" "$prog/sample"
before=$(snapshot "$prog")
check "status 1 (the data's four faults), nothing on stderr" "1 0" "$(run "$prog/tarnwick" --check)"
check "it names the sample folder" "Data folder: $prog/sample" "$(head -n1 "$work/out")"
check "the summary counts the four faults" \
  "Summary: 4 findings (DataTable.ini 2, dat/ 2)" "$(tail -n1 "$work/out")"
check "every picture of the sample decodes" no "$(has "does not decode")"
check "the folder is left as it was, no settings file written" "$before" "$(snapshot "$prog")"

echo "the bundled sample reports nothing"
bundled=$(cd "$(dirname "$0")/../../sample/data" && pwd)
check "status 0, nothing on stderr" "0 0" "$(run "$exe" --check "$bundled")"
check "the summary says so" "Summary: nothing found" "$(tail -n1 "$work/out")"

echo "the data with its faults repaired reports nothing"
clean="$work/clean"
cp -r "$data" "$clean"
cp "$clean/map/tidepool.bmp" "$clean/map/bandit_camp.bmp"
head -n1 "$clean/dat/tidepool.txt" >"$clean/dat/old_harbor.txt"
sed -i '4d;6d' "$clean/dat/hollow_crypt.txt"
check "status 0" "0 0" "$(run "$exe" --check "$clean")"
check "the summary says so" "Summary: nothing found" "$(tail -n1 "$work/out")"
check "the tables are read as CP932 with CR LF" yes "$(has "MobTable.ini: 41 lines, CP932, CR LF")"

echo "damaged copies: each damaged line named"
bad="$work/bad"
cp -r "$clean" "$bad"
printf 'BM not a bitmap' >"$bad/map/tidepool.bmp"
# A 24-bit bitmap of 6000 x 6000 pixels (a sparse file, zeros behind the header): 144 MB
# decoded, beyond what Qt decodes for the program.
truncate -s $((54 + 18000 * 6000)) "$bad/map/windpass.bmp"
printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x70\x17\x00\x00\x70\x17\x00\x00\x01\x00\x18\x00' |
  dd of="$bad/map/windpass.bmp" conv=notrunc status=none
# A bitmap cut short: 3,000 of its 196,662 bytes, as an interrupted copy leaves it.
head -c 3000 "$clean/map/tarn_field01.bmp" >"$bad/map/tarn_field01.bmp"
printf 'Nobody\r\n' >>"$bad/dat/sky_chapel.txt"
printf 'Stray\tdrop\r\n' >>"$bad/ItemTable.ini"
check "status 1" "1 0" "$(run "$exe" --check "$bad")"
check "the picture that does not decode" yes \
  "$(has "DataTable.ini:5: picture map/tidepool.bmp does not decode as a bitmap")"
check "the picture too large to show" yes \
  "$(has "DataTable.ini:9: picture map/windpass.bmp is larger than the program will show: 6000 x 6000 pixels")"
check "the picture cut short, with its file" yes \
  "$(has "DataTable.ini:1: picture map/tarn_field01.bmp is cut short: its header gives 196662 bytes, the file holds 3000 bytes")"
check "the list line naming a mob MobTable.ini lacks" yes \
  "$(has "dat/sky_chapel.txt:3: \"Nobody\" is not in MobTable.ini")"
check "the item line of a mob MobTable.ini lacks" yes \
  "$(has "ItemTable.ini:37: \"Stray\" is not in MobTable.ini")"
check "five findings in all" "Summary: 5 findings (DataTable.ini 3, ItemTable.ini 1, dat/ 1)" \
  "$(tail -n1 "$work/out")"

echo "a missing table or folder: status 2"
rm "$bad/ItemTable.ini"
check "no ItemTable.ini" "2 0" "$(run "$exe" --check "$bad")"
check "it says the table is missing" yes "$(has "ItemTable.ini: missing")"
check "no such folder" "2 0" "$(run "$exe" --check "$work/none")"

finish --check
