#pragma once

// Keeps the D-Bus libraries from launching a session bus of their own.
// Started with an X display but without a session bus (no
// DBUS_SESSION_BUS_ADDRESS and none at the user's runtime folder), the
// toolkit's accessibility bridge asks for the session bus as the window is
// built, and the D-Bus library then starts one for the display
// (dbus-launch --autolaunch and its dbus-daemon), which outlives the
// program. There being no bus, the address is set to one where no bus can
// be (/dev/null is never a socket): the question fails at once and starts
// nothing. Programs started from the window inherit that address, so that
// they launch none on this program's behalf either. A session bus that is
// named, or that lies at the runtime folder, is left to be found as before.
void KeepSessionBusFromLaunching();
