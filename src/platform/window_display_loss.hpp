// The window's own X connection, GLFW's, lost: the X server ended under the window (a logout, a
// killed server, a dropped remote display), and the program ends with it.
#pragma once

#include <memory>

#include "platform/x_io_error_handler.hpp"

namespace dovrelle {

// From now on the loss of the window's connection ends the program, once, with status 1 after
// one line on standard error. Call after glfwInit; keep the handler until glfwTerminate has
// returned. Nothing when GLFW has no X connection.
[[nodiscard]] std::unique_ptr<ConnectionLossHandler> end_program_on_window_display_loss();

}  // namespace dovrelle
