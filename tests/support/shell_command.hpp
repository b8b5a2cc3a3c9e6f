#pragma once

// Runs a shell command line and returns what it printed (standard output; add 2>&1 for errors
// too) with its exit status, for tests that start a program the way a user's shell would, with
// an environment of their own. Header-only so that every test folder can use it.

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <stdexcept>
#include <string>

namespace testing_support {

struct ShellResult {
    int exitCode = -1;  // -1 when the command did not exit normally
    std::string output;
};

inline ShellResult runShell(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    ShellResult result;
    std::array<char, 4096> chunk{};
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace testing_support
