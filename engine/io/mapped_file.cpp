#include "engine/io/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/resource_error.hpp"

namespace engine {

MappedFile::MappedFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ResourceError(path.string(), std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ResourceError(path.string(), "not a regular file");
    }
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
