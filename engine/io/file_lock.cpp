/*
 * Opens or creates the lock file and makes one attempt at the lock, leaving the outcome in the
 * object instead of throwing.
 */
#include "engine/io/file_lock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileLock::FileLock(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        why_ = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_SETLK, &whole) == 0) {
        held_ = true;
        return;
    }
    // POSIX lets a refused F_SETLK report either code, so both mean that another process has the
    // lock.
    if (errno == EACCES || errno == EAGAIN) {
        heldByAnother_ = true;
        why_ = "another process holds " + path.string();
    } else {
        why_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace engine
