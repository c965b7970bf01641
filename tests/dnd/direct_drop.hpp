// A drag source that ignores XdndProxy, as a hostile or careless client may: it sends the
// drag-and-drop messages straight to the target window and offers the list to whoever asks.
#pragma once

#include <string>

// Drags to the point (root coordinates) of the window, drops, and answers requests for the
// list for a few seconds; writes "list asked" on standard output for each request it answers.
// Returns the process's exit status.
int run_direct_drop(unsigned long window, int x, int y, const std::string& list);
