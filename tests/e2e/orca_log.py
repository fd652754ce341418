#!/usr/bin/python3
"""Runs Debian's Orca with its debug log written line by line, so a test can read what Orca
speaks while it speaks it.

    orca_log.py <log file> <level: info|all> [orca arguments...]

Orca opens its --debug-file with Python's default block buffering and never flushes it: a test
would see nothing until 8 KiB have gathered. Here the log is opened line-buffered before Orca's
own start-up runs, at level info (its "SPEECH OUTPUT:" lines, focus and key summaries) or all
(every event, for looking into what Orca was told). Orca's check for another Orca of the same
user is left out: each test runs its own on a session bus of its own.
"""
import sys

from orca import debug

ORCA = "/usr/bin/orca"


def main(argv):
    log_file, level = argv[1], argv[2]
    debug.debugFile = open(log_file, "w", buffering=1)
    debug.debugLevel = debug.LEVEL_ALL if level == "all" else debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    with open(ORCA) as script:
        source = script.read()
    launcher = {"__name__": "orca_launcher", "__file__": ORCA}
    exec(compile(source, ORCA, "exec"), launcher)
    launcher["otherOrcas"] = lambda: []
    sys.argv = [ORCA] + argv[3:]
    return launcher["main"]()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
