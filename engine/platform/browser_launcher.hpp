#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

// Starts the desktop's opener (xdg-open) for an address that has already been checked. The
// address is one argument of a program started directly, never a shell command line, so no
// character in it can run anything. Finished openers are reaped on the next call or on reap().
class BrowserLauncher {
  public:
    // Another opener only for tests, which check what it receives.
    explicit BrowserLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    bool launch(const std::string& checkedAddress);
    void reap();

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
