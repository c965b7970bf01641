// The window shell's X connections lost, GLFW's or GDK's: the X server ended under the window (a
// logout, a killed server, a dropped remote display), and the program ends with it.
#pragma once

#include <memory>

#include "platform/x_io_error_handler.hpp"

namespace dovrelle {

// From now on the loss of the connection ends the program, once for all the connections given
// here, with status 1 after one line on standard error naming the connection's display. Keep the
// handler past every X call on the connection, XCloseDisplay included.
[[nodiscard]] std::unique_ptr<ConnectionLossHandler> end_program_on_display_loss(Display* display);

// The same for the window's connection, GLFW's. Call after glfwInit; keep the handler until
// glfwTerminate has returned. Nothing when GLFW has no X connection.
[[nodiscard]] std::unique_ptr<ConnectionLossHandler> end_program_on_window_display_loss();

}  // namespace dovrelle
