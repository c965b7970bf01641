// Keeps every drag-and-drop message away from GLFW's own X connection.
#pragma once

#include <X11/Xlib.h>

namespace dovrelle {

// From now on, Xlib discards on this connection every XdndEnter, XdndPosition, XdndLeave,
// XdndDrop, XdndStatus and XdndFinished message and every SelectionNotify for the XdndSelection,
// as it turns them from the wire into events, so no read of the connection, GLFW's included,
// ever sees one. Drops reach the window through its own drop target only. For one connection per
// process (GLFW's; later calls do nothing), before its first window exists.
void discard_xdnd_events(Display* display);

}  // namespace dovrelle
