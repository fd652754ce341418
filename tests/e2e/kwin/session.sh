#!/usr/bin/env bash
# Runs inside the headless KWin session (see ../kwin.sh): <work folder> <program version>.
set -uo pipefail
work="$1"
version="$2"
out="$work/result"
: >"$out"
check() {
  if [ "$2" == "$3" ]; then echo "  ok   $1" >>"$out"; else echo "  FAIL $1: expected [$2], got [$3]" >>"$out"; fi
}
# Every window as KWin sees it, one line each: caption|x,y,w,h|keepAbove|hidden|active. The
# script prints into KWin's log, marked with a token of this call.
kwin_windows() {  # kwin_windows [JavaScript run first]
  local token="probe$RANDOM$RANDOM" id
  cat >"$work/$token.js" <<JS
const list = workspace.clientList();
${1:-}
for (let i = 0; i < list.length; ++i) {
  const c = list[i];
  const g = c.frameGeometry;
  print("$token|" + c.caption + "|" + [g.x, g.y, g.width, g.height].join(",") + "|" +
        c.keepAbove + "|" + c.hidden + "|" + (workspace.activeClient === c));
}
JS
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript string:"$work/$token.js" string:"$token" | awk '/int32/ {print $2}')
  dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1
  sleep 1
  grep -a "$token|" "$work/kwin.log" | sed "s/.*$token|//"
  dbus-send --session --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript string:"$token" >/dev/null 2>&1
}
field() {  # field <caption> <n>: the n-th field (1 caption .. 5 active) of that window's line
  kwin_windows | awk -F'|' -v c="$1" -v n="$2" '$1 == c {print $n; exit}'
}
wait_for() {  # wait_for <caption>
  local i
  for i in $(seq 60); do
    [ -n "$(kwin_windows | awk -F'|' -v c="$1" '$1 == c')" ] && return 0
    sleep 0.5
  done
  return 1
}

map_title="Tarnwick Ver$version"
first_key=$(head -n1 "$work/app/DataTable.ini" | cut -d= -f1)
mob_title="$first_key"  # KWin drops the caption's leading blanks
echo "session: DISPLAY=$DISPLAY WAYLAND_DISPLAY=$WAYLAND_DISPLAY" >>"$out"
(cd "$work/app" && unset QT_QPA_PLATFORM && exec ./tarnwick >"$work/app.log" 2>&1) &
app=$!
if ! wait_for "$map_title" || ! wait_for "$mob_title"; then
  echo "  FAIL the program's windows did not appear" >>"$out"
  kwin_windows >>"$out"
  kill $app
  exit 0
fi
sleep 2
check "mob window shown while the program is active" false "$(field "$mob_title" 4)"
check "mob window kept above" true "$(field "$mob_title" 3)"
xmessage -geometry +700+500 "another program" &
other=$!
wait_for "xmessage" || echo "  FAIL xmessage did not appear" >>"$out"
sleep 1
# Activated as a click on it would; XWayland's test input does not reach KWin's focus handling.
kwin_windows 'for (const c of list) if (c.caption === "xmessage") workspace.activeClient = c;' >/dev/null
sleep 2
check "another program is the active window" true "$(field "xmessage" 5)"
check "map window shown while another program is active" false "$(field "$map_title" 4)"
check "mob window shown while another program is active" false "$(field "$mob_title" 4)"
check "mob window still kept above" true "$(field "$mob_title" 3)"
kwin_windows | sed 's/^/    /' >>"$out"
kill $other 2>/dev/null
kill $app 2>/dev/null
wait 2>/dev/null
