#!/usr/bin/env bash
# A suite whose display stops answering fails at once and says which piece stopped: a suite is
# run whose window manager, or whose X server, is stopped (SIGSTOP) just before the program
# starts. Each must end with status 1 within 60 s, its output naming the one that stopped.
#
#   display_watch.sh <tarnwick executable> <sample data folder> <program version>
#
# Exit 0: all passed; 1: a check failed or the suite cannot run here (77 instead with
# TARNWICK_ALLOW_SKIP=1).
set -uo pipefail
source "$(dirname "$0")/lib.sh"
use_program "$1" "$2" "$3"

# The suite that meets the fault: a display, then the given piece stopped, then the program's
# windows waited for as any suite waits for them (which, without the watch, takes its full 30 s
# and then goes on to the next wait).
cat >"$work/stopped.sh" <<'EOF'
source "$1/lib.sh"
use_program "$2" "$3" "$4"
start_x
echo "display up"
case $5 in
  wm) kill -STOP "${display_pids[1]}" ;;
  server) kill -STOP "${display_pids[0]}" ;;
esac
fresh_app
start_windows
for _ in $(seq 120); do sleep 1; done
echo "the suite went on"
EOF

# piece | what the failure names
while IFS='|' read -r piece named; do
  start=$SECONDS
  timeout 100 bash "$work/stopped.sh" "$lib_dir" "$exe" "$data" "$version" "$piece" \
    >"$work/$piece.out" 2>&1
  status=$?
  took=$((SECONDS - start))
  echo "[$piece stopped] ended with status $status after $took s"
  check "[$piece stopped] the display came up" yes \
    "$(grep -q '^display up' "$work/$piece.out" && echo yes || echo no)"
  check "[$piece stopped] the suite failed" 1 "$status"
  check "[$piece stopped] within 60 s" yes "$([ $took -le 60 ] && echo yes || echo no)"
  check "[$piece stopped] the failure names $named" yes \
    "$(grep -q "FAIL $named" "$work/$piece.out" && echo yes || echo no)"
  grep -q "FAIL $named" "$work/$piece.out" || sed 's/^/    /' "$work/$piece.out"
done <<'CASES'
wm|the window manager (openbox) did not answer
server|the X server (Xvfb :[0-9]*) did not answer
CASES

finish "display watch"
