#!/usr/bin/env bash
# The Windows build as a player gets it: unpacked from its zip, run under Wine on Xvfb with
# openbox, driven and observed from outside as the Linux suites drive the Linux build. Wine runs
# as a Japanese Windows (code page 932, the players' own), and at the end once more as an English
# one, whose display language the interface follows.
#
#   tests/e2e/wine.sh <tarnwick-VERSION-windows-x86_64.zip>
#
# The Wine prefix is $TARNWICK_WINE_PREFIX when set (kept between runs: making one takes about
# half a minute), else one of the run's own. Exit 0: all passed; 1: a check failed or the suite
# cannot run here (77 instead with TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
zip="$(realpath "$1")"
need_tools wine wineboot wineserver python3 xwd localedef

version=$(basename "$zip" | sed -n 's/^tarnwick-\(.*\)-windows-x86_64\.zip$/\1/p')
[ -n "$version" ] || { echo "not a Windows zip of Tarnwick: $zip"; exit 1; }

export WINEPREFIX="${TARNWICK_WINE_PREFIX:-$work/wine-prefix}"
export WINEDEBUG=-all
# No offer to install Wine's .NET and HTML engines while the prefix is made (it would wait for
# a click); the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page and its display language from the locale: ja_JP.UTF-8 gives 932
# and Japanese, en_US.UTF-8 1252 and English; Japanese file names need the locale to exist. They
# are compiled once beside the prefix, not into the system's.
locales="$(dirname "$WINEPREFIX")/locale"
for locale in ja_JP en_US; do
  [ -d "$locales/$locale.UTF-8" ] && continue
  mkdir -p "$locales"
  localedef -i $locale -f UTF-8 "$locales/$locale.UTF-8" 2>/dev/null ||
    cannot_run "the locale $locale.UTF-8 cannot be compiled (package locales)"
done
# Given to Wine alone (the shell's own locale stays as it is).
japanese=(env LOCPATH="$locales" LC_ALL=ja_JP.UTF-8)
english=(env LOCPATH="$locales" LC_ALL=en_US.UTF-8)
stop_wine() { wineserver -k 2>/dev/null || true; }
trap 'stop_wine; cleanup' EXIT

start_x
echo "Wine $(wine --version): the prefix"
"${japanese[@]}" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; cannot_run "Wine could not make its prefix"; }
wineserver -w

# The zip unpacked as Windows' own unpacking does (UTF-8 names): one folder Tarnwick, in a
# folder whose name holds what players' folder names do (Japanese, spaces, brackets, % and $).
unpacked="$work/"'プレイヤー [my games] 100% $1'
python3 -m zipfile -e "$zip" "$unpacked" || { echo "the zip cannot be unpacked"; exit 1; }
app="$unpacked/Tarnwick"
for f in tarnwick.exe tarnwick.com Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  translations/qtbase_ja.qm sample/DataTable.ini user-guide.md user-guide.ja.md; do
  [ -f "$app/$f" ] || fail "the zip holds Tarnwick/$f"
done
use_program "$app/tarnwick.exe" "$app/sample" "$version"
# The program under Wine, in Japanese until the last part; app_pid is Wine's process for it,
# which ends with it.
app_command=("${japanese[@]}" wine tarnwick.exe)
# Wine types every top-level window as normal: a message box is found by its caption alone.
boxes_typed=no

echo "the application manifests, read back from the executables"
for program in tarnwick.exe tarnwick.com; do
  # One identifier stands for Windows 10 and 11; per-monitor (v2) awareness is Qt's own choice.
  check "$program: Windows 10 and 11, long paths, DPI awareness as Qt sets it" \
    "supportedOS={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a} longPathAware=true dpiAware=true/pm dpiAwareness=PerMonitorV2 level=asInvoker" \
    "$(python3 "$here/pe_resources.py" "$app/$program" --manifest)"
  check "$program: its icon and version too" "14 16 24" \
    "$(python3 "$here/pe_resources.py" "$app/$program" | cut -d' ' -f1 | sort -un | grep -v '^3$' | tr '\n' ' ' | sed 's/ $//')"
  resource=$(python3 "$here/pe_resources.py" "$app/$program" --version)
  check "$program: its version in Japanese and in English" "041103a4 $version 040904b0 $version" \
    "$(sed -n 's/ FileVersion=/ /p' <<<"$resource" | tr '\n' ' ' | sed 's/ $//')"
  check "$program: a description in each, the Japanese one in Japanese" yes \
    "$(LC_ALL=C grep -q '^041103a4 FileDescription=.*[^ -~]' <<<"$resource" &&
      LC_ALL=C grep -q '^040904b0 FileDescription=[ -~]*$' <<<"$resource" && echo yes ||
      echo "no: $resource")"
  check "$program: both in its translation table" "Translation 0411/932 0409/1200" \
    "$(grep '^Translation' <<<"$resource")"
done
# wine_popup: "id WxH" of the program's open popup (a menu or a hint: Wine maps both to
# override-redirect windows of class tarnwick.exe), waiting up to 10 s; empty when none opens.
wine_popup() {
  local end=$((SECONDS + 10)) id info size
  while [ $SECONDS -le $end ]; do
    for id in $(xdotool search --onlyvisible --class '^tarnwick\.exe$' 2>/dev/null); do
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      grep -q 'Override Redirect State: yes' <<<"$info" || continue
      size="$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info")"
      [ "$size" != 1x1 ] && { echo "$id $size"; return; }
    done
    sleep 0.1
  done
}
# map_menu <n>: right-clicks the map picture and chooses the n-th command of its menu by keys.
map_menu() {
  local x y downs=() i
  map=$(window_id "$map_title")
  read -r x y _ _ <<<"$(client_rect "$map")"
  xdotool mousemove $((x + 60)) $((y + 60)) click 3
  [ -n "$(wine_popup)" ] || { fail "no menu opened by the right click"; return 1; }
  for ((i = 0; i < $1; i++)); do downs+=(Down); done  # opened by the mouse: none chosen yet
  keys "${downs[@]}" Return
}
# popup_width <id> <x> <y>: the width of the context menu a right click at that point of the
# window opens (closed again with Escape); empty when none opens.
popup_width() {
  local popup
  click_at "$1" "$2" "$3" 3
  popup=$(wine_popup)
  [ -n "$popup" ] && keys Escape
  sed -n 's/^[0-9]* \([0-9]*\)x.*/\1/p' <<<"$popup"
}
opacity() { xprop -id "$(window_id "$map_title")" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= //p'; }
# decorations: the decorations the window asks the window manager for (Motif hints' third
# field), 0x0 for none.
decorations() {
  xprop -id "$(window_id "$map_title")" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | cut -d, -f3 | tr -d ' '
}
title_shown() { wait_window "  $1" 30 >/dev/null && echo yes || echo no; }
# to_map_window: activates the map window, whose selector has the keyboard after a start.
to_map_window() { timeout 10 xdotool windowactivate --sync "$map" 2>/dev/null; quiet; }

echo "the first start shows the sample"
start_windows "$mob_title" 120 || { cat "$work/app.log"; exit 1; }
check "map window stays on top" yes "$(above "$map")"
check "mob window stays on top" yes "$(above "$mob")"
# Under Wine the frames are the X window manager's, a few pixels off the Windows frame the
# program measures itself by: beside, not to the pixel.
read -r map_x map_y map_w _ <<<"$(outer "$map")"
read -r mob_x mob_y _ _ <<<"$(outer "$mob")"
check "the mob window stands at the map window's right (within 8 px)" yes \
  "$([ $((mob_x - map_x - map_w)) -ge -8 ] && [ $((mob_x - map_x - map_w)) -le 8 ] &&
    [ $((mob_y - map_y)) -ge -8 ] && [ $((mob_y - map_y)) -le 8 ] && echo yes ||
    echo "no: map at $map_x,$map_y width $map_w, mob at $mob_x,$mob_y")"

echo "a map chosen by keys"
second_key=$(sed -n 2p "$app/sample/DataTable.ini" | cut -d= -f1)
to_map_window
keys Down
check "Down in the selector loads the next map" yes "$(title_shown "$second_key")"

echo "the map search by conditions"
eval "$(xdotool getwindowgeometry --shell "$map" | grep HEIGHT)"
click_at "$map" 257 $((HEIGHT - 15)) # ﾏｯﾌﾟ on the selection bar
quiet
if dialog=$(wait_window "マップ検索" 30); then
  settled "$dialog"
  # Qt's own menu of the Flee limit's box, in Japanese (元に戻す(&U), 上(&S)): measured here,
  # compared with the English one at the end.
  qt_menu_ja=$(popup_width "$dialog" 284 41)
  [ -n "$qt_menu_ja" ] || fail "no menu opened on the Flee limit's box"
  click_at "$dialog" 40 41 # Mobの種族が全て一致
  quiet
  click_at "$dialog" 286 281 # 検索
  quiet
  click_at "$dialog" 40 177 # the first result
  quiet
  check "the first result loads its map" yes "$(title_shown bandit_camp)"
  wmctrl -i -c "$(printf 0x%x "$dialog")"
  check "closing the dialog hides it" yes "$(wait_gone "マップ検索")"
else
  fail "the map search dialog did not open"
fi

echo "the map window's menu: translucency and the frameless window"
check "framed at first" yes "$([ "$(decorations)" != 0x0 ] && echo yes || echo no)"
map_menu 4 # 半透過で表示
check_soon "translucent at 196/255 (Windows' layered window, as Wine hands it on)" 3301229764 opacity
map_menu 5 # 選択リスト表示 off: the picture alone, frameless
check_soon "frameless" 0x0 decorations
map=$(window_id "$map_title")
check "still on top" yes "$(above "$map")"

echo "the close writes tarnwick.ini beside the program"
close_app "$map"
ini="$app/tarnwick.ini"
keys_written=$(grep -oaE '^[A-Z_]+=' "$ini" 2>/dev/null | tr -d '=' | tr '\n' ' ')
check "all the keys, in order" "$(printf '%s ' "${SETTINGS_KEYS[@]}")" "$keys_written"
chosen=$(($(grep -an '^bandit_camp=' "$app/sample/DataTable.ini" | cut -d: -f1) - 1))
check "INDEX of the chosen map" "INDEX=$chosen" "$(grep -am1 '^INDEX=' "$ini" | tr -d '\r')"
check "the switches saved" "ALPHABLEND=1 SELLIST_VIEW=0" \
  "$(grep -aE '^(ALPHABLEND|SELLIST_VIEW)=' "$ini" | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')"
check "lines end in CR LF" yes "$(head -n1 "$ini" | grep -q $'\r$' && echo yes || echo no)"

echo "the player's own data, with a map whose key is Japanese"
# The sample's tables beside the program, a map 港町 second in the list (CP932 as the game
# writes it), its picture in one colour and a list of three mobs.
jp=港町
cp "$app/sample/MobTable.ini" "$app/sample/ItemTable.ini" "$app/"
cp -r "$app/sample/dat" "$app/sample/map" "$app/"
{
  head -n1 "$app/sample/DataTable.ini"
  printf '%s=%s\r\n' "$jp" "$jp 波止場" | iconv -f UTF-8 -t CP932
  tail -n +2 "$app/sample/DataTable.ini"
} >"$app/DataTable.ini"
python3 - "$app/map/$jp.bmp" <<'PY'
import struct, sys
width, height = 320, 160
row = bytes([0x60, 0xa0, 0x20]) * width  # blue, green, red: #20a060
data = row * height
header = struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(b"BM" + header + info + data)
PY
head -n3 "$app/sample/dat/tidepool.txt" >"$app/dat/$jp.txt"
rm -f "$ini"
start_windows "$mob_title" 60 || { cat "$work/app.log"; exit 1; }
to_map_window
keys Down
check "the Japanese key's map is loaded" yes "$(title_shown "$jp")"
mob=$(wait_window "  $jp" 5)
quiet
check "its picture is shown" 20a060 \
  "$(xwd -silent -id "$map" | python3 "$here/window_image.py" pixel 150 80)"
# Read in the first column (the names), between the grid's lines.
check "its list shows three mobs (a header and three rows of text)" 4 \
  "$(xwd -silent -id "$mob" | python3 "$here/window_image.py" text_rows 10 100 0)"
read -r x y _ _ <<<"$(client_rect "$mob")"
for dx in 0 2 4; do xdotool mousemove $((x + 40 + dx)) $((y + 55)); sleep 0.1; done
check "a mob's drops shown as a hint" yes "$([ -n "$(wine_popup)" ] && echo yes || echo no)"
xdotool mousemove 1270 1010

echo "a second start brings the first to the front and ends"
# The running copy minimised: the second start must restore and activate it. (Taking the
# focus from another X program's window is beyond Wine 8, which does not pass a program's own
# activation on to the window manager; that part is for a real Windows.)
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
timeout 10 xdotool windowminimize --sync "$map" 2>/dev/null
quiet
check "the map window is minimised" Iconic "$(wm_state "$map")"
(cd "$app" && timeout 120 "${japanese[@]}" wine tarnwick.exe >"$work/second.log" 2>&1)
check "the second start ends with status 0" 0 "$?"
check_soon "the running copy's map window is shown again" Normal wm_state "$map"
check_soon "... and active" "$map" active
check "the running copy still runs" yes "$(alive)"
check "only one map window" 1 "$(xdotool search --onlyvisible --name "^Tarnwick Ver" | wc -l)"
close_app "$map"
check "the Japanese key's map is stored" "INDEX=1" "$(grep -am1 '^INDEX=' "$ini" | tr -d '\r')"

echo "the command line typed at a Windows prompt (wine cmd)"
# The prompt finds tarnwick.com before tarnwick.exe: it waits for the answer, the text is the
# console's (Japanese and the folder's name readable whatever its code page), and the status
# reaches %ERRORLEVEL%. A picture taken away gives a finding in Japanese.
rm "$app/map/$jp.bmp"
typed=('tarnwick --check' 'echo status=%ERRORLEVEL%' 'tarnwick --version' 'echo status=%ERRORLEVEL%'
  'tarnwick --help' 'tarnwick --chek' 'echo status=%ERRORLEVEL%'
  'tarnwick --check > report.txt' 'echo status=%ERRORLEVEL%')
prompt=$("${japanese[@]}" timeout 240 python3 "$here/wine_prompt.py" "$app" "${typed[@]}")
printf '%s\n' "$prompt" >"$work/prompt.log"
check "a prompt came back after every line" yes "$(grep -q '^(no prompt came back)' <<<"$prompt" && echo no || echo yes)"
# shown <n>: what the console showed for the n-th line typed, between it and the next prompt.
shown() { awk -v n="$1" '/^\$ /{i++; next} i==n' <<<"$prompt"; }
windows_app="Z:$(tr / '\\' <<<"$app")"
check "--check: the folder, with its Japanese name" "Data folder: $windows_app" "$(shown 1 | head -n1)"
check "--check: the finding in Japanese" yes "$(shown 1 | grep -qxF \
  "DataTable.ini:2: no picture map/$jp.bmp: the map window shows \"マップ画像がありません\" | $jp=$jp 波止場" && echo yes || echo no)"
check "--check: the summary, before the next prompt" "Summary: 1 finding (DataTable.ini 1)" "$(shown 1 | tail -n1)"
check "--check: %ERRORLEVEL% 1" status=1 "$(shown 2)"
check "--version" "Tarnwick $version" "$(shown 3)"
check "--version: %ERRORLEVEL% 0" status=0 "$(shown 4)"
check "--help" "Usage: tarnwick [--help | --version | --check [FOLDER]]" "$(shown 5 | head -n1)"
check "an unknown option named" "tarnwick: unknown option --chek (tarnwick --help lists the options)" "$(shown 6)"
check "an unknown option: %ERRORLEVEL% 2" status=2 "$(shown 7)"
check "redirected: nothing on the console" "" "$(shown 8)"
check "redirected: %ERRORLEVEL% 1" status=1 "$(shown 9)"
check "redirected: the report in UTF-8 in the file" yes "$(tr -d '\r' <"$app/report.txt" | grep -qxF \
  "DataTable.ini:2: no picture map/$jp.bmp: the map window shows \"マップ画像がありません\" | $jp=$jp 波止場" && echo yes || echo no)"
rm -f "$app/report.txt"

echo "a missing table: its message box above the windows, and the program keeps running"
rm "$app/MobTable.ini"
start_app
if box=$(wait_box Tarnwick 60); then
  check "the box stays on top" yes "$(above "$box")"
  answer_box "$box"
  quiet
  # Then the mob window's first show finds no selected map: the list error.
  if box=$(wait_box Tarnwick 15); then answer_box "$box"; quiet; fi
  check "the program still runs" yes "$(alive)"
else
  fail "no message box"
fi
kill "$app_pid" 2>/dev/null
wineserver -w

echo "an English Windows: the interface and Qt's own texts in English"
rm -f "$app/tarnwick.ini" "$app/DataTable.ini" "$app/ItemTable.ini"  # the sample again
rm -rf "$app/map" "$app/dat"
app_command=("${english[@]}" wine tarnwick.exe)
start_windows "$mob_title" 60 || { cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$map" | grep HEIGHT)"
click_at "$map" 257 $((HEIGHT - 15)) # the map search on the selection bar
quiet
if dialog=$(wait_window "Map Search" 30); then
  settled "$dialog"
  qt_menu_en=$(popup_width "$dialog" 284 41)
  echo "  (Qt's spin-box menu: ${qt_menu_ja:-none} px wide in Japanese, ${qt_menu_en:-none} px in English)"
  check "Qt's own menu is narrower in English (&Undo, &Step up) than in Japanese" \
    yes \
    "$([ -n "$qt_menu_en" ] && [ -n "$qt_menu_ja" ] && [ "$qt_menu_en" -lt "$qt_menu_ja" ] &&
      echo yes || echo "no: ${qt_menu_en:-none} px in English, ${qt_menu_ja:-none} px in Japanese")"
  wmctrl -i -c "$(printf 0x%x "$dialog")"
  check "closing the dialog hides it" yes "$(wait_gone "Map Search")"
else
  fail "the map search dialog did not open under its English title"
fi
close_app "$map"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) under Wine failed"
  echo "--- program output"; cat "$work/app.log"
  echo "--- typed at wine cmd"; cat "$work/prompt.log" 2>/dev/null
  exit 1
fi
echo "all checks under Wine passed"
