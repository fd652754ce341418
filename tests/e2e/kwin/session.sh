#!/usr/bin/env bash
# Runs inside the headless KWin session (see ../kwin.sh): <work folder> <program version>.
set -uo pipefail
work="$1"
version="$2"
out="$work/result"
session=$$
trap 'kill "${app:-}" 2>/dev/null; exit 0' TERM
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
print("$token|end");
JS
  id=$(dbus-send --session --print-reply --reply-timeout=10000 --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript string:"$work/$token.js" string:"$token" | awk '/int32/ {print $2}')
  dbus-send --session --print-reply --reply-timeout=10000 --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1
  # The script's lines are in KWin's log once its last one is (up to 20 s).
  for _ in $(seq 200); do grep -aq "$token|end" "$work/kwin.log" && break; sleep 0.1; done
  if ! grep -aq "$token|end" "$work/kwin.log"; then
    # A compositor that no longer answers ends the session, and with it the suite, at once.
    echo "  FAIL the compositor (KWin) did not run a script within 20 s (D-Bus id [$id])" >>"$out"
    kill -TERM "$session" 2>/dev/null
  fi
  grep -a "$token|" "$work/kwin.log" | sed "s/.*$token|//" | grep -v '^end$'
  dbus-send --session --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript string:"$token" >/dev/null 2>&1
}
field() {  # field <caption> <n>: the n-th field (1 caption .. 5 active) of that window's line
  kwin_windows | awk -F'|' -v c="$1" -v n="$2" '$1 == c {print $n; exit}'
}
# field_soon <caption> <n> <expected>: the field once it shows the expected value, or as it is
# after 20 s.
field_soon() {
  local i value
  for i in $(seq 40); do
    value=$(field "$1" "$2")
    [ "$value" == "$3" ] && break
    sleep 0.5
  done
  echo "$value"
}
# settled <caption...>: waits (up to 20 s) until those windows' lines hold still for a second.
settled() {
  local i same=0 last="" now
  for i in $(seq 40); do
    now=$(kwin_windows | sort)
    if [ "$now" == "$last" ]; then same=$((same + 1)); [ $same -ge 2 ] && return 0; else same=0; fi
    last=$now
    sleep 0.5
  done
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
settled
check "mob window shown while the program is active" false "$(field "$mob_title" 4)"
check "mob window kept above" true "$(field_soon "$mob_title" 3 true)"
xmessage -geometry +700+500 "another program" &
other=$!
wait_for "xmessage" || echo "  FAIL xmessage did not appear" >>"$out"
# Activated as a click on it would; XWayland's test input does not reach KWin's focus handling.
kwin_windows 'for (const c of list) if (c.caption === "xmessage") workspace.activeClient = c;' >/dev/null
check "another program is the active window" true "$(field_soon "xmessage" 5 true)"
settled
check "map window shown while another program is active" false "$(field "$map_title" 4)"
check "mob window shown while another program is active" false "$(field "$mob_title" 4)"
check "mob window still kept above" true "$(field "$mob_title" 3)"
kwin_windows | sed 's/^/    /' >>"$out"
kill $other 2>/dev/null
kill $app 2>/dev/null
wait 2>/dev/null
