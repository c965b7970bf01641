#include "platform/x_thread_display.hpp"

#include <X11/Xlib.h>

namespace dovrelle {

// Xlib's own handling would end the whole process from this thread while the main thread is
// still using its connection, and two threads ending the process at once crash.
ThreadDisplay::ThreadDisplay(Display* opened) : display_(opened), loss_(opened, [this] { lost_ = true; }) {}

// On a lost connection XCloseDisplay sends nothing and waits for nothing; it only frees. The loss
// handler goes after it, as the close may still meet the loss.
ThreadDisplay::~ThreadDisplay() { XCloseDisplay(display_); }

}  // namespace dovrelle
