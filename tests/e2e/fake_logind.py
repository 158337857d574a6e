# A stand-in for the login manager on a private bus: answers the session requests of the
# program and records each one as a line "Method argument" in the file given first.
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

RECORD, ADDRESS, READY = sys.argv[1], sys.argv[2], sys.argv[3]
MANAGER = "org.freedesktop.login1.Manager"


def note(text):
    with open(RECORD, "a") as out:
        out.write(text + "\n")


class Manager(dbus.service.Object):
    @dbus.service.method(MANAGER, in_signature="b")
    def PowerOff(self, interactive):
        note("PowerOff %s" % bool(interactive))

    @dbus.service.method(MANAGER, in_signature="b")
    def Halt(self, interactive):
        note("Halt %s" % bool(interactive))

    @dbus.service.method(MANAGER, in_signature="s")
    def TerminateSession(self, session):
        note("TerminateSession %s" % session)


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(ADDRESS)
name = dbus.service.BusName("org.freedesktop.login1", bus)
manager = Manager(bus, "/org/freedesktop/login1")
open(READY, "w").close()
GLib.MainLoop().run()
