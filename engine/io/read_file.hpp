#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// A whole file read from outside the game's own resources.
struct FileRead {
    enum class Status {
        Read,     // `bytes` holds the whole file
        Missing,  // nothing at the path
        Refused,  // something is there but was not read: see `why`
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string why;
};

// Reads a regular file of at most `maxBytes`. Anything else at the path (a directory, a FIFO, a
// device, a link to one) is refused before a byte is read, so it can neither block the caller
// nor stream without end; the limit applies to the bytes that actually arrive, not to the size
// the file system reports.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
