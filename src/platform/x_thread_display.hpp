// An X connection that one thread uses alone, and whose loss (the X server ended) ends the work
// on it instead of the process.
#pragma once

#include "platform/x_io_error_handler.hpp"

namespace dovrelle {

class ThreadDisplay {
public:
    // Takes over a connection just opened; used from then on by the calling thread only.
    explicit ThreadDisplay(Display* opened);
    ThreadDisplay(const ThreadDisplay&) = delete;
    ThreadDisplay& operator=(const ThreadDisplay&) = delete;
    // Closes the connection, lost or not.
    ~ThreadDisplay();

    [[nodiscard]] Display* get() const { return display_; }
    // The X server is gone: every call on the connection fails at once from now on, and its
    // socket always polls readable.
    [[nodiscard]] bool lost() const { return lost_; }

private:
    Display* display_;
    bool lost_ = false;  // set on the owning thread: Xlib reports a loss to the thread whose call met it
    ConnectionLossHandler loss_;
};

}  // namespace dovrelle
