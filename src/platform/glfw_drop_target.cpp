#include "platform/glfw_drop_target.hpp"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cstdio>

#include "platform/xdnd_event_filter.hpp"

namespace dovrelle {

void keep_drops_from_glfw() { discard_xdnd_events(glfwGetX11Display()); }

std::unique_ptr<XdndReceiver> attach_drop_target(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const Window native = glfwGetX11Window(window);
    if (display == nullptr || native == 0) {
        return nullptr;
    }
    XdndOptions options;
    options.display_name = DisplayString(display);
    options.target_window = native;
    // glfwPostEmptyEvent may be called from any thread.
    auto receiver = XdndReceiver::start(options, [] { glfwPostEmptyEvent(); });
    if (receiver) {
        return std::move(*receiver);
    }
    std::fprintf(stderr, "Dropping files on the window is off: %s\n", receiver.error().c_str());
    // Without XdndAware no drag source offers GLFW anything to read.
    XDeleteProperty(display, native, XInternAtom(display, "XdndAware", False));
    XFlush(display);
    return nullptr;
}

}  // namespace dovrelle
