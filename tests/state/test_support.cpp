/*
 * Gives the state tests their scratch folders, whole-file reads and writes, encrypted settings
 * files and a way to run other programs. The file helpers throw when a file cannot be opened or a
 * write is seen to fail, so a broken setup ends the test early. Running a program builds on the
 * same parts: its output goes to a file in a temporary folder, which is read back once the child
 * has ended.
 */
#include "tests/state/test_support.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/io/config_file_cipher.hpp"

extern char** environ;

namespace state_test {

TempDir::TempDir() {
    // The process id keeps parallel test processes apart, and the counter keeps apart several
    // folders made within one process.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "x";
    // Names of parameterized tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    path_ =
        std::filesystem::temp_directory_path() / ("atlastap-state-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(counter++) + "-" + name);
    // Process ids are reused, so a folder left by a run that was cut short could have this very
    // name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string progressFixture(const std::string& name) {
    return readFile(std::filesystem::path(ATLASTAP_TEST_FIXTURES) / "state" / "progress" / name);
}

void writeSettingsText(const std::filesystem::path& path, const std::string& plain,
                       const std::string& pass) {
    // The text goes straight to the cipher and not through ConfigFile, so deliberate damage is not
    // parsed and rewritten on the way.
    writeFile(path, engine::ConfigFileCipher::encode(plain, pass));
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

ProcessResult run(const std::vector<std::string>& argv) {
    TempDir dir;
    const std::string outPath = (dir / "stdout").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The pointers lead into the caller's strings, which outlive the spawn call. argv must hold at
    // least the program name, since args[0] is what gets looked up.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array of a spawned program must end with a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    ProcessResult result;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A program that could not be started leaves the defaults: exit code -1 and no output.
    if (rc != 0)
        return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and also reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    return result;
}

bool haveOpenssl() {
    return run({"openssl", "version"}).exitCode == 0;
}

}  // namespace state_test
