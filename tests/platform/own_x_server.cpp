#include "platform/own_x_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

#include "core/unique_fd.hpp"

extern char** environ;

namespace dovrelle::test {

namespace {

// How long Xvfb may take to say which display it took.
constexpr int k_start_milliseconds = 20000;

// The display number Xvfb writes to the descriptor once it accepts clients; -1 when it ends or
// says nothing in time.
[[nodiscard]] int read_display_number(int fd) {
    std::string said;
    while (said.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, k_start_milliseconds) <= 0) {
            return -1;
        }
        std::array<char, 16> chunk{};
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got <= 0) {
            return -1;
        }
        said.append(chunk.data(), static_cast<std::size_t>(got));
    }
    int number = -1;
    const auto [end, error] = std::from_chars(said.data(), said.data() + said.size(), number);
    return error == std::errc{} && end != said.data() ? number : -1;
}

}  // namespace

OwnXServer::OwnXServer(const std::string& xvfb) {
    std::array<int, 2> fds{-1, -1};
    if (::pipe(fds.data()) != 0) {
        return;
    }
    const UniqueFd read_end(fds[0]);
    UniqueFd write_end(fds[1]);
    ::fcntl(read_end.get(), F_SETFD, FD_CLOEXEC);
    const std::string fd_text = std::to_string(write_end.get());
    std::vector<std::string> args = {xvfb, "-displayfd", fd_text,     "-screen",
                                     "0",  "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        return;
    }
    // Only the server may hold the write end, so that its end reads as the end of the pipe.
    write_end.close();
    number_ = read_display_number(read_end.get());
    if (number_ < 0) {
        end(SIGKILL);
        return;
    }
    // Appended piece by piece: ":" + to_string(...) trips g++ 12's false -Wrestrict at -O3.
    name_ = ':';
    name_ += std::to_string(number_);
}

OwnXServer::~OwnXServer() { end(SIGKILL); }

void OwnXServer::end(int signal) {
    if (pid_ < 0) {
        return;
    }
    ::kill(pid_, signal);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    // A killed server leaves its socket file behind (a server started with -displayfd keeps no
    // lock file); it goes when nothing listens on it any more.
    if (number_ >= 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number_);
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        const UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (probe.valid() &&
            ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
            errno == ECONNREFUSED) {
            ::unlink(path.c_str());
        }
    }
    pid_ = -1;
}

}  // namespace dovrelle::test
