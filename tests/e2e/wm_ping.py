#!/usr/bin/env python3
"""Asks the window manager of $DISPLAY something only it answers, and waits for the answer:
  wm_ping.py [seconds]     (default 5)
An unmapped 1 x 1 window of its own asks for the frame it would get (_NET_REQUEST_FRAME_EXTENTS,
which openbox, mutter and KWin all answer by setting _NET_FRAME_EXTENTS on it). Nothing on the
screen changes. Exit 0: the window manager answered; 1: it did not within the time; 2: the X
server itself did not let us in or went away (the caller bounds the connection with timeout)."""
import select
import sys
import time

from Xlib import X, display, error
from Xlib.protocol import event


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
    try:
        d = display.Display()
    except (error.DisplayError, error.ConnectionClosedError, OSError):
        return 2
    root = d.screen().root
    window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                event_mask=X.PropertyChangeMask)
    request = d.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
    extents = d.intern_atom("_NET_FRAME_EXTENTS")
    root.send_event(event.ClientMessage(window=window, client_type=request, data=(32, [0] * 5)),
                    event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()
    deadline = time.monotonic() + seconds
    try:
        while True:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.PropertyNotify and e.atom == extents:
                    return 0
            left = deadline - time.monotonic()
            if left <= 0:
                return 1
            select.select([d], [], [], left)
    except (error.ConnectionClosedError, OSError):
        return 2
    finally:
        try:
            window.destroy()
            d.close()
        except (error.ConnectionClosedError, OSError):
            pass


sys.exit(main())
