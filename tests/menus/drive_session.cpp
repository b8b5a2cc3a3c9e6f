/*
 * Starts the driver program as a child process with pipes on its standard input and output, and
 * turns its line replies into values a test can check. send() is the one exchange that reads
 * replies, a command out and lines back up to "ok" or "error"; ok(), dump() and the helpers for
 * screens and levels are built on it. Replies are matched to commands by order alone, so one must
 * be read to its end before the next command.
 */
#include "drive_session.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace menus_test {

#ifdef ATLASTAP_DRIVE_EXE
DriveSession::DriveSession(const std::filesystem::path& dataDir,
                           std::vector<std::string> extraArgs)
    : DriveSession(ATLASTAP_DRIVE_EXE, dataDir, std::move(extraArgs)) {}
#endif

DriveSession::DriveSession(const std::filesystem::path& driver,
                           const std::filesystem::path& dataDir,
                           std::vector<std::string> extraArgs) {
    // A driver that dies must fail the test, not end it with a broken pipe.
    ::signal(SIGPIPE, SIG_IGN);
    // `in` carries commands to the child and `out` brings replies back; index 0 is the reading
    // end, 1 the writing end.
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> args{driver.string(), "--headless", "--data-dir",
                                  dataDir.string(), "--seed",     "7"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    args.push_back("-");
    // argv points into the strings of args, so args must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // If the child kept the writing end of its own input, it would not see end of file when this
    // side closes.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; holding out[1] open would keep getline() waiting after
    // the driver had died.
    close(in[0]);
    close(out[1]);
    if (rc != 0)
        throw std::runtime_error("cannot start the driver");
    pid_ = pid;
    toChild_ = in[1];
    fromChild_ = fdopen(out[0], "r");
}

DriveSession::~DriveSession() {
    if (toChild_ >= 0) {
        const std::string quit = "quit\n";
        (void)!write(toChild_, quit.data(), quit.size());
        close(toChild_);
    }
    if (fromChild_)
        fclose(fromChild_);
    // The quit command and the closed pipes come first, because this wait blocks until the driver
    // exits.
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::vector<std::string> DriveSession::send(const std::string& command) {
    const std::string line = command + "\n";
    if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return {"error: the driver is gone"};
    }
    std::vector<std::string> lines;
    char* buf = nullptr;
    size_t cap = 0;
    ssize_t n = 0;
    while ((n = getline(&buf, &cap, fromChild_)) > 0) {
        std::string s(buf, static_cast<std::size_t>(n));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        lines.push_back(s);
        if (s == "ok" || s.starts_with("error"))
            break;
    }
    free(buf);
    // n is positive after the break, so this adds an error line only when the output ended early;
    // the last line thus tells success from failure.
    if (n <= 0)
        lines.push_back("error: the driver ended");
    return lines;
}

bool DriveSession::ok(const std::string& command) {
    const auto lines = send(command);
    return !lines.empty() && lines.back() == "ok";
}

nlohmann::json DriveSession::dump(const std::string& path) {
    for (const std::string& line : send(path.empty() ? "dump" : "dump " + path)) {
        if (line.starts_with("{"))
            return nlohmann::json::parse(line);
    }
    // A null value, which callers detect with is_object().
    return {};
}

std::string DriveSession::screen() {
    const auto d = dump();
    return d.is_object() ? d.value("screen", std::string()) : std::string();
}

std::optional<std::string> DriveSession::text(const std::string& path) {
    const auto d = dump(path);
    if (!d.is_object() || !d.contains("nodes"))
        return std::nullopt;
    for (const auto& n : d["nodes"]) {
        if (n.value("path", std::string()) == path && n.contains("text")) {
            return n["text"].get<std::string>();
        }
    }
    return std::nullopt;
}

bool DriveSession::waitForScreen(const std::string& name, double seconds, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (screen() == name)
            return true;
        send("wait " + std::to_string(seconds));
    }
    // One more look after the last wait; the defaults allow 100 waits of 0.1 s, about 10 s.
    return screen() == name;
}

bool openLevel(DriveSession& drive, const std::string& stem, const std::string& difficulty) {
    if (!drive.ok("tap-node " + kGrid1 + "contEUR/EUR") || !drive.waitForScreen("menuType") ||
        !drive.ok("tap-node " + kModes + stem + "/butMain"))
        return false;
    drive.send("wait 0.2");
    // Anything other than "easy" picks the hard button.
    const std::string button = difficulty == "easy" ? "ButtonEasy" : "ButtonHard";
    return drive.ok("tap-node " + kModes + stem + "/difficulty/" + button);
}

int DriveSession::playCountryByName(bool wrongTapFirst) {
    if (!waitForScreen("countryByName"))
        return -1;
    send("frames 2");
    const int rounds = std::stoi(text(kRounds).value_or("0"));
    bool first = wrongTapFirst;
    // The cap stops a stuck level from looping forever: 10 rounds allow 60 passes, one for a card
    // and the rest for moments when the name is still empty.
    for (int guard = 0; guard < 4 * rounds + 20 && screen() == "countryByName"; ++guard) {
        const std::string key = text(kCardName).value_or("");
        if (key.empty()) {
            send("wait 0.1");
            continue;
        }
        if (first) {
            // Spain is tapped when France is the answer, so this tap is wrong for either.
            if (!ok("tap-country " + std::string(key == "France" ? "Spain" : "France")))
                return -1;
            send("wait 0.1");
            first = false;
        }
        if (!ok("tap-country " + key))
            return -1;
        send("wait 0.6");
    }
    return rounds;
}

}  // namespace menus_test
