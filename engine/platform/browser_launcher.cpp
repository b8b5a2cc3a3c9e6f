/*
 * Starts an opener program with one address as its argument and remembers its process id. Each
 * launch first collects children that have finished, without waiting for those still running.
 */
#include "engine/platform/browser_launcher.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {

BrowserLauncher::~BrowserLauncher() {
    reap();
}

bool BrowserLauncher::launch(const std::string& checkedAddress) {
    reap();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = program_;
    std::string argument = checkedAddress;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc rather than errno goes to strerror.
    if (rc != 0) {
        logError("platform", "cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void BrowserLauncher::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the pid is kept; ECHILD means there is no such
        // child left to wait for, so it is dropped.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine
