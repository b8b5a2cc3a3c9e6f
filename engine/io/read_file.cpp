#include "engine/io/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/io/resource_error.hpp"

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

enum class Over { Refuse, Cut };

// The reading both kinds of caller share. With Over::Cut, a file longer than `maxBytes` gives
// its first `maxBytes`; with Over::Refuse, it is refused. `why` says what is wrong, without the
// file's name.
template <class Buffer>
FileRead::Status readInto(const std::filesystem::path& path, std::size_t maxBytes, Over over,
                          Buffer& out, std::string& why) {
    const auto refused = [&](const std::string& what) {
        why = what;
        return FileRead::Status::Refused;
    };
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for ever. It changes
    // nothing for a regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            why = "file not found";
            return FileRead::Status::Missing;
        }
        return refused(std::string("cannot open: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return refused(std::string("cannot examine: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refused("is " + kindOf(st.st_mode) + ", not a file; not read");
    const auto tooBig = [&] {
        return refused("over " + std::to_string(maxBytes) + " bytes, too big; not read");
    };
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (over == Over::Refuse && size > maxBytes)
        return tooBig();
    // The reported size is only a hint: the file may grow or shrink while it is read. One byte
    // more than it says tells a file that grew from one read whole, in one call for most.
    const std::size_t limit = over == Over::Refuse ? maxBytes + 1 : maxBytes;
    out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, limit)));
    std::size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (have >= limit)
                break;
            out.resize(std::min(limit, std::max<std::size_t>(out.size() * 2, 1 << 16)));
        }
        const ssize_t got = ::read(fd.get(), out.data() + have, out.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(std::string("cannot read: ") + std::strerror(errno));
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    if (over == Over::Refuse && have > maxBytes)
        return tooBig();
    out.resize(have);
    return FileRead::Status::Read;
}

template <class Buffer>
Buffer readResource(const std::filesystem::path& path, std::size_t upTo) {
    Buffer out;
    std::string why;
    if (readInto(path, upTo, Over::Cut, out, why) != FileRead::Status::Read)
        throw ResourceError(path.string(), why);
    return out;
}

}  // namespace

std::string notAFileReason(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::string("cannot examine: ") + std::strerror(errno);
    return S_ISREG(st.st_mode) ? std::string() : "is " + kindOf(st.st_mode) + ", not a file; not read";
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    out.status = readInto(path, maxBytes, Over::Refuse, out.bytes, out.why);
    if (out.status == FileRead::Status::Missing) {
        out.why = "no file " + path.string();
    } else if (out.status == FileRead::Status::Refused) {
        out.why = path.string() + ": " + out.why;
    }
    if (out.status != FileRead::Status::Read)
        out.bytes.clear();
    return out;
}

std::string readResourceText(const std::filesystem::path& path) {
    return readResource<std::string>(path, kWholeFile);
}

std::vector<std::uint8_t> readResourceBytes(const std::filesystem::path& path, std::size_t upTo) {
    return readResource<std::vector<std::uint8_t>>(path, upTo);
}

}  // namespace engine
