#include "engine/io/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

FileRead refused(const std::filesystem::path& path, const std::string& what) {
    return {FileRead::Status::Refused, {}, path.string() + ": " + what};
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for ever. It changes
    // nothing for a regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return {FileRead::Status::Missing, {}, "no file " + path.string()};
        return refused(path, std::string("cannot open: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return refused(path, std::string("cannot examine: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refused(path, "is " + kindOf(st.st_mode) + ", not a file; not read");

    auto tooBig = [&] {
        return refused(path, "over " + std::to_string(maxBytes) + " bytes, too big; not read");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return tooBig();
    FileRead out;
    // The reported size is only a hint: the file may grow while it is read.
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const std::size_t room = std::min(sizeof buffer, maxBytes + 1 - out.bytes.size());
        const ssize_t got = ::read(fd.get(), buffer, room);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(path, std::string("cannot read: ") + std::strerror(errno));
        }
        if (got == 0)
            break;
        out.bytes.append(buffer, static_cast<std::size_t>(got));
        if (out.bytes.size() > maxBytes)
            return tooBig();
    }
    out.status = FileRead::Status::Read;
    return out;
}

}  // namespace engine
