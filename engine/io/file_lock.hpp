#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A lock on a file that one process at a time holds, for as long as the object lives: a
// second copy of the game on the same data folder finds it taken. It is a lock of the process
// (a POSIX record lock), so objects of one process never exclude each other, and the system
// lets it go when the process ends in any way, a kill included.
class FileLock {
  public:
    // Creates the lock file if need be and tries to take the lock, without waiting.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Another process holds it (as opposed to a lock file that could not be made at all).
    bool heldByAnother() const { return heldByAnother_; }
    // Why the lock is not held; empty when it is.
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool heldByAnother_ = false;
    std::string why_;
};

}  // namespace engine
