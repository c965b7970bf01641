// An X server of a test's own, which the test may end under its clients: Xvfb on a display
// number it picks itself (-displayfd), so it never takes the number of another server.
#pragma once

#include <sys/types.h>

#include <string>

namespace dovrelle::test {

class OwnXServer {
public:
    // Starts the Xvfb program; name() is empty when it did not start.
    explicit OwnXServer(const std::string& xvfb);
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    // Ends the server, when it still runs.
    ~OwnXServer();

    // The display's name, ":N".
    [[nodiscard]] const std::string& name() const { return name_; }
    // Ends the server by the signal and waits until it is gone.
    void end(int signal);

private:
    pid_t pid_ = -1;
    int number_ = -1;
    std::string name_;
};

}  // namespace dovrelle::test
