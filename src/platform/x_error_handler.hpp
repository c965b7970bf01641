// Keeps asynchronous X protocol errors from ending the program.
#pragma once

namespace dovrelle {

// Replaces Xlib's default error handler, which ends the process, by one that notes the error's
// code and request on standard error and carries on. Call after glfwInit; process-wide.
void install_x_error_handler();

}  // namespace dovrelle
