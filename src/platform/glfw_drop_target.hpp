// Puts the window's own drop target in place of GLFW's drag-and-drop handling.
#pragma once

#include <memory>

#include "platform/xdnd_receiver.hpp"

struct GLFWwindow;

namespace dovrelle {

// Keeps GLFW from ever handling a drag and drop: a source that ignores the window's XdndProxy
// and talks to the window itself is not answered. Call after glfwInit, before the window exists.
void keep_drops_from_glfw();

// Starts the drop target for the window, waking GLFW's event wait when a drag has news. When it
// cannot start, the window takes no drops at all (the reason goes to standard error): GLFW's
// own reading of dropped lists is not memory-safe.
[[nodiscard]] std::unique_ptr<XdndReceiver> attach_drop_target(GLFWwindow* window);

}  // namespace dovrelle
