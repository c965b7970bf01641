#include "platform/open_url.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace dovrelle {

bool spawn_url_opener(std::string_view url) {
    // An address starting with '-' would be read by xdg-open as an option.
    if (url.empty() || url.front() == '-') {
        return false;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Double fork: the intermediate child starts xdg-open and exits at once, so xdg-open is
    // adopted by init and reaped there; we only wait for the intermediate.
    const pid_t intermediate = fork();
    if (intermediate < 0) {
        return false;
    }
    if (intermediate == 0) {
        pid_t opener = 0;
        const int rc = posix_spawnp(&opener, program.c_str(), nullptr, nullptr, argv, environ);
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    while (waitpid(intermediate, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dovrelle
