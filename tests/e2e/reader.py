#!/usr/bin/python3
"""What a screen reader reads of the running program, through AT-SPI (pyatspi).

    reader.py windows                 the program's windows: "role|title" each
    reader.py tree                    every node: "path|name|description"
    reader.py unnamed                 every control a reader can land on (focusable, showing)
                                      that has no name, one path a line; nothing when all are
    reader.py focused                 the control that has the focus: "role|name"
    reader.py cell <table> <row> <col>  the text of a cell of the table named <table>
    reader.py columns <table>         the number of columns of that table
    reader.py lines <list>            the showing list of that name as a reader reads it: its
                                      column headings "columns|heading|...", then each row as
                                      "row heading|text"
    reader.py watch <file> <seconds> [press-header]
                                      writes the focus, name and description changes and the
                                      announcements the program reports, "event|role|name|text"
                                      a line, for that long; with press-header, the first column
                                      header that gets the focus is pressed through its action,
                                      once
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "tarnwick"
# How long a read may be tried again. On a loaded machine a D-Bus call of the accessibility bus
# can time out or answer with nothing while the program is busy: that is tried again, not taken
# for the answer. Only a read that fails for this long fails.
LIMIT_SECONDS = 20


class NotYet(Exception):
    """The read found nothing (yet): tried again within the limit."""


def program():
    for _ in range(50):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP:
                return app
        GLib.usleep(100000)
    raise NotYet("the program is not on the accessibility bus")


LISTS = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST)


def walk(node, path, depth=0):
    yield node, path
    if depth > 30:
        return
    # The cells of a table are read by their texts: only the headers are walked.
    if node.getRole() in LISTS:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, path + "/" + child.getRoleName(), depth + 1)


def focused(app):
    """The control with the focus: looked for in the active window first, and only among the
    controls that are showing, as the focus can only be there (a full walk takes many calls)."""
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    windows = [w for w in windows if w is not None]
    windows.sort(key=lambda w: not w.getState().contains(pyatspi.STATE_ACTIVE))

    def search(node, depth):
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSED):
            return node
        if depth > 30 or node.getRole() in LISTS or not state.contains(pyatspi.STATE_SHOWING):
            return None
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            found = search(child, depth + 1) if child is not None else None
            if found is not None:
                return found
        return None

    for window in windows:
        found = search(window, 0)
        if found is not None:
            return found
    return None


def find_table(name, showing=False):
    for node, _ in walk(program(), ""):
        if node.getRole() in LISTS and node.name == name and \
                (not showing or node.getState().contains(pyatspi.STATE_SHOWING)):
            return node.queryTable()
    raise NotYet("no table named " + name)


def read(argv):
    """The answer to a read command, as a list of lines."""
    command = argv[1]
    out = []
    if command == "windows":
        app = program()
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                out.append(window.getRoleName() + "|" + window.name)
    elif command == "tree":
        for node, path in walk(program(), ""):
            out.append("%s|%s|%s" % (path, node.name, node.description))
    elif command == "unnamed":
        for node, path in walk(program(), ""):
            state = node.getState()
            if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING) \
                    and not node.name.strip():
                out.append(path)
    elif command == "focused":
        node = focused(program())
        if node is not None:
            out.append(node.getRoleName() + "|" + node.name)
    elif command == "cell":
        table = find_table(argv[2])
        cell = table.getAccessibleAt(int(argv[3]), int(argv[4]))
        if cell is None:
            raise NotYet("no such cell yet")
        out.append(cell.name)
    elif command == "columns":
        out.append(str(find_table(argv[2]).nColumns))
    elif command == "lines":
        table = find_table(argv[2], showing=True)
        out.append("|".join(["columns"] +
                            [table.getColumnDescription(c) for c in range(table.nColumns)]))
        for row in range(table.nRows):
            out.append(table.getRowDescription(row) + "|" + table.getAccessibleAt(row, 0).name)
    else:
        sys.exit("unknown command " + command)
    # Every read but "unnamed" has something to say; nothing means the program did not answer.
    if not out and command != "unnamed":
        raise NotYet("an empty answer")
    return out


def main(argv):
    if argv[1] == "watch":
        watch(argv[2], float(argv[3]), len(argv) > 4 and argv[4] == "press-header")
        return
    deadline = time.monotonic() + LIMIT_SECONDS
    while True:
        try:
            lines = read(argv)
            break
        except Exception as error:  # NotYet, or a D-Bus call that failed or timed out
            if time.monotonic() > deadline:
                sys.exit("no answer within %d s: %s" % (LIMIT_SECONDS, error))
            time.sleep(0.2)
    for line in lines:
        print(line)


def watch(file_name, seconds, press_header):
    out = open(file_name, "w", buffering=1)
    pressed = [not press_header]

    def note(event):
        source = event.source
        try:
            role, name = source.getRoleName(), source.name
        except Exception:  # the object is already gone
            return
        text = event.any_data if isinstance(event.any_data, str) else ""
        if event.type.startswith("object:state-changed:showing"):
            # Announcements: a notification reported shown, named what is to be heard.
            if not event.detail1 or source.getRole() != pyatspi.ROLE_NOTIFICATION:
                return
        elif event.type.startswith("object:state-changed:focused"):
            if not event.detail1:
                return
            text = source.description
        elif event.type.startswith("object:property-change:accessible-description") and not text:
            text = source.description  # Qt sends the change without the new text
        out.write("%s|%s|%s|%s\n" % (event.type, role, name, text))
        if not pressed[0] and event.type.startswith("object:state-changed:focused") and \
                source.getRole() in (pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_COLUMN_HEADER):
            pressed[0] = True
            action = source.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    action.doAction(i)
                    out.write("pressed|%s|%s|\n" % (role, name))

    # The program is there before anything is listened to.
    deadline = time.monotonic() + LIMIT_SECONDS
    while True:
        try:
            program()
            break
        except Exception:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.2)
    pyatspi.Registry.registerEventListener(
        note, "object:state-changed:focused", "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:state-changed:showing")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    out.write("listening|||\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main(sys.argv)
