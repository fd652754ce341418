# Types key chords into a headless mutter session through its remote-desktop interface, as a
# keyboard would: keys.py Alt_L+F4 [more chords].
import sys
import time

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
iface = "org.gnome.Mutter.RemoteDesktop.Session"
# The X keysyms of the keys the tests press.
KEYSYMS = {"Alt_L": 0xFFE9, "F4": 0xFFC1, "Return": 0xFF0D, "Escape": 0xFF1B}


def call(path, interface, method, args=None, reply=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                         GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
                         5000, None)


session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
               "CreateSession", None, "(o)")[0]
call(session, iface, "Start")
for chord in sys.argv[1:]:
    syms = [KEYSYMS[name] for name in chord.split("+")]
    for sym in syms:
        call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, True)))
    for sym in reversed(syms):
        call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, False)))
    time.sleep(0.5)
call(session, iface, "Stop")
