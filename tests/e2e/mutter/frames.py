# Prints the names of the program's top-level windows as a screen reader sees them (AT-SPI), one
# a line: under native Wayland, the one outside view of the windows there is.
import pyatspi

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "tarnwick":
        for frame in app:
            if frame is not None and frame.getState().contains(pyatspi.STATE_SHOWING):
                print(frame.name)
