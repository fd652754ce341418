"""Types command lines at `wine cmd` on a terminal, as a player types them at a prompt.

    wine_prompt.py <folder> <line>...

Starts `wine cmd` in <folder> on a pseudo-terminal (Wine's console then draws on it, as a real
console window shows text), waits for each prompt, types the next line, and prints for each line
"$ <line>" followed by what the console showed before the next prompt, control sequences turned
back into text. A prompt that does not come back within 60 s ends the run with status 1.
"""
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time

CURSOR_RIGHT = re.compile(rb"\x1b\[(\d*)C")
CONTROL = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")
PROMPT = re.compile(r"(?:^|\n)[A-Z]:\\[^\n]*>$")


def text_of(raw):
    # The console moves the cursor over blanks instead of writing them.
    raw = CURSOR_RIGHT.sub(lambda m: b" " * int(m.group(1) or b"1"), raw)
    return CONTROL.sub(b"", raw).replace(b"\r", b"").decode("utf-8", "replace")


def main():
    folder, lines = sys.argv[1], sys.argv[2:]
    os.chdir(folder)
    pid, fd = pty.fork()
    if pid == 0:
        # A console wide enough that no line of a report, nor a typed line behind a long
        # prompt, wraps.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 400, 0, 0))
        os.execvp("wine", ["wine", "cmd"])
    raw = b""

    def until_prompt():
        nonlocal raw
        end = time.time() + 60
        while time.time() < end:
            # Wine's console reads keys once it has taken the terminal out of line mode (its
            # own echo off): a line typed before that would reach it as the terminal's.
            echo = termios.tcgetattr(fd)[3] & termios.ECHO
            if PROMPT.search(text_of(raw).rstrip(" ")) and not echo:
                return True
            ready, _, _ = select.select([fd], [], [], 0.2)
            if ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    return False
                if not chunk:
                    return False
                raw += chunk
        return False

    shown = []
    ok = until_prompt()
    for line in lines:
        if not ok:
            break
        raw = b""
        os.write(fd, line.encode("utf-8") + b"\r")
        ok = until_prompt()
        text = text_of(raw).rstrip(" ")
        # What came between the echoed line and the next prompt.
        at = text.find(line)
        body = text[at + len(line):] if at >= 0 else text
        body = body.split("\n", 1)[1] if "\n" in body else ""
        body = PROMPT.sub("", body).strip("\n")
        shown.append(f"$ {line}\n{body}")
    os.write(fd, b"exit\r")
    try:
        os.waitpid(pid, 0)
    except ChildProcessError:
        pass
    print("\n".join(shown))
    if not ok:
        print("(no prompt came back)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
