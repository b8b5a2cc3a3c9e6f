#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/config_file.hpp"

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

// A test of the game's settings file in a fresh directory.
class SettingsFileTest : public ::testing::Test {
  protected:
    static constexpr const char* kPass = "Tt5&hY8*mN3^bV6!";

    std::filesystem::path cfg() const { return dir / "config.cfg"; }
    // A file as another build would have left it, from its plain text form.
    void writeFile(const std::string& text) {
        engine::ConfigFile file;
        ASSERT_TRUE(file.parseText(text));
        ASSERT_TRUE(file.save(cfg(), kPass));
    }
    engine::ConfigFile reread() {
        engine::ConfigFile file;
        EXPECT_TRUE(file.load(cfg(), kPass));
        return file;
    }
    TempDir dir;
};

std::string readFile(const std::filesystem::path& path);
// The plain text of a settings file kept under tests/fixtures/state/progress.
std::string progressFixture(const std::string& name);
// A settings file holding `plain` exactly as it stands, damage included, encrypted with `pass`.
void writeSettingsText(const std::filesystem::path& path, const std::string& plain,
                       const std::string& pass);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};
// Runs a program found on PATH with fixed arguments, no shell in between; stdout is captured.
ProcessResult run(const std::vector<std::string>& argv);
bool haveOpenssl();

}  // namespace state_test
