#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace state_test {

// A fresh directory per test, removed afterwards; ctest runs tests as parallel processes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};
// Runs a program found on PATH with fixed arguments, no shell in between; stdout is captured.
ProcessResult run(const std::vector<std::string>& argv);
bool haveOpenssl();

}  // namespace state_test
