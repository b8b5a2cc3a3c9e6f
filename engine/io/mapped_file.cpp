#include "engine/io/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/read_file.hpp"
#include "engine/io/resource_error.hpp"

namespace engine {

MappedFile::MappedFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO at the path would otherwise hold the open for ever; it is then
    // refused as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw ResourceError(path.string(), std::string("cannot be opened: ") + std::strerror(errno));
    if (std::string why = notAFileReason(fd); !why.empty()) {
        ::close(fd);
        throw ResourceError(path.string(), why);
    }
    struct stat st {};
    ::fstat(fd, &st);
    size_ = static_cast<std::size_t>(st.st_size);
    // An empty file has nothing to map; it reads as no bytes.
    if (size_ > 0) {
        void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        const int error = errno;
        ::close(fd);
        if (data == MAP_FAILED)
            throw ResourceError(path.string(),
                                std::string("cannot be mapped: ") + std::strerror(error));
        data_ = data;
    } else {
        ::close(fd);
    }
}

MappedFile::~MappedFile() {
    if (data_)
        ::munmap(data_, size_);
}

}  // namespace engine
