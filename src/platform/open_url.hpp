// Opening an address in the default browser.
#pragma once

#include <string_view>

namespace dovrelle {

// Starts xdg-open with the address as its one argument, without a shell and without waiting for
// it; the intermediate child is reaped, so no zombie remains. False when it could not be started.
bool spawn_url_opener(std::string_view url);

}  // namespace dovrelle
