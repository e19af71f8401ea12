// An X server for window tests: the one DISPLAY names, or an Xvfb of the test's own, started
// on a free display and stopped again when the test is done.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class XServer {
public:
    ~XServer() { Stop(); }

    // Empty when a display is ready; otherwise why not.
    std::string Start() {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            return {};
        }
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            return "Xvfb is not installed (scripts/bootstrap installs it)";
        }
        int ready[2];
        if (pipe(ready) != 0) {
            return "no pipe for Xvfb";
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (number.empty()) {
            Stop();
            return "Xvfb did not start";
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        started_ = true;
        return {};
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (started_) {
            unsetenv("DISPLAY");
            started_ = false;
        }
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

// One X server for a whole test program: started before its first test, stopped after its last.
// Tests that need a window skip with WhyNoDisplay() when it is not empty.
class ProgramDisplay final : public ::testing::Environment {
public:
    void SetUp() override { Why() = server_.Start(); }
    void TearDown() override { server_.Stop(); }
    static std::string& Why() {
        static std::string why;
        return why;
    }

private:
    XServer server_;
};
inline const ::testing::Environment* const programDisplay =
    ::testing::AddGlobalTestEnvironment(new ProgramDisplay);

// Empty while the program's display is up; otherwise why there is none.
inline const std::string& WhyNoDisplay() {
    return ProgramDisplay::Why();
}

} // namespace testsupport
