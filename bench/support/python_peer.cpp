#include "support/python_peer.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <string_view>
#include <vector>

extern char** environ;

namespace dovrelle::bench {

namespace {

// Exit status 3 tells "python-docx is not installed" apart from a failing rewrite.
constexpr std::string_view k_script = R"(import sys, time
try:
    import docx
except ImportError:
    sys.exit(3)
start = time.perf_counter()
document = docx.Document(sys.argv[1])
document.core_properties.title = "Benchmark title"
document.save(sys.argv[2])
print(time.perf_counter() - start)
)";

}  // namespace

std::optional<double> python_docx_rewrite(const std::filesystem::path& source,
                                          const std::filesystem::path& target, std::string& error) {
    if (::access(k_peer_python, X_OK) != 0) {
        error = std::string(k_peer_python) + " is not installed";
        return std::nullopt;
    }
    int out[2];
    if (::pipe(out) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Paths travel as arguments, never through a shell or inside the script's text.
    std::string script(k_script);
    std::string source_arg = source.string();
    std::string target_arg = target.string();
    std::string program(k_peer_python);
    std::string flag = "-c";
    std::vector<char*> argv{program.data(),    flag.data(),       script.data(),
                            source_arg.data(), target_arg.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, k_peer_python, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        error = "cannot start " + program;
        return std::nullopt;
    }
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? "python-docx is not installed"
                                                              : "python-docx failed to rewrite the package";
        return std::nullopt;
    }
    double seconds = 0;
    const auto parsed = std::from_chars(printed.data(), printed.data() + printed.size(), seconds);
    if (parsed.ec != std::errc{}) {
        error = "python-docx printed no time";
        return std::nullopt;
    }
    return seconds;
}

}  // namespace dovrelle::bench
