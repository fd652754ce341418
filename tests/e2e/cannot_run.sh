# cannot_run <what is missing>: the suite cannot run on this machine (a tool is not installed, an
# X server, compositor or session bus did not start). That is a failure naming what is missing,
# so a suite never passes without testing; only a developer who sets TARNWICK_ALLOW_SKIP=1 gets
# the exit status 77 instead, which ctest reports as skipped.
cannot_run() {
  if [ "${TARNWICK_ALLOW_SKIP:-0}" == 1 ]; then
    echo "SKIPPED (TARNWICK_ALLOW_SKIP=1): $*"
    exit 77
  fi
  echo "FAIL: this suite cannot run: $* (TARNWICK_ALLOW_SKIP=1 skips it instead)"
  exit 1
}
# need_tools <command...>: cannot_run unless every one of them is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    # The program itself, not a shell function of that name (lib.sh bounds the X tools so).
    type -P "$tool" >/dev/null || cannot_run "$tool is not installed"
  done
}
