#pragma once

// Runs atlastap-drive as a child process and talks to it one command at a time over pipes, the
// way a player script would: send a line, read the event lines and the final "ok"/"error: ...".
// Header-only so that every test folder can use it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace testing_support {

class DriverProcess {
public:
    struct Reply {
        std::vector<std::string> lines;  // everything before the last line
        std::string status;              // "ok" or "error: ..."
        bool ok() const { return status == "ok"; }
        bool has(const std::string& line) const {
            for (const auto& l : lines) {
                if (l == line) return true;
            }
            return false;
        }
    };

    // `args` are the driver's options; the script is always "-" (standard input).
    DriverProcess(const std::string& exe, std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> all{exe};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("-");
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
        if (rc != 0) throw std::runtime_error("cannot start " + exe);
    }

    ~DriverProcess() {
        if (toChild_ >= 0) close(toChild_);
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        if (fromChild_ >= 0) close(fromChild_);
    }

    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The events of the start (the first screen) arrive with the first reply.
    Reply send(const std::string& command, double timeoutSeconds = 120.0) {
        const std::string line = command + "\n";
        if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw std::runtime_error("driver is gone");
        }
        return readReply(timeoutSeconds);
    }

    // `dump [path]` as parsed JSON.
    nlohmann::json dump(const std::string& path = {}) {
        const Reply r = send(path.empty() ? "dump" : "dump " + path);
        if (!r.ok() || r.lines.empty()) throw std::runtime_error("dump failed: " + r.status);
        return nlohmann::json::parse(r.lines.back());
    }

    // The node of a dump with this path, or null.
    static const nlohmann::json* node(const nlohmann::json& dump, const std::string& path) {
        for (const auto& n : dump["nodes"]) {
            if (n["path"] == path) return &n;
        }
        return nullptr;
    }

private:
    Reply readReply(double timeoutSeconds) {
        Reply reply;
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
        std::string line;
        while (readLine(line, deadline)) {
            if (line == "ok" || line.rfind("error: ", 0) == 0) {
                reply.status = line;
                return reply;
            }
            reply.lines.push_back(line);
        }
        throw std::runtime_error("no answer from the driver");
    }

    // Reads one line; false at the deadline or at the end of the output.
    bool readLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return false;
            pollfd p{fromChild_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready == 0) continue;
            if (ready < 0 && errno == EINTR) continue;
            char chunk[4096];
            const ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

}  // namespace testing_support
