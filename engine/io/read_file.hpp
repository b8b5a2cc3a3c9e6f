#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// A file of the game's own resources, read with the same care: only a regular file, so that a
// FIFO or a folder left at its path stops the start with a message naming the file instead of
// waiting for ever or failing inside a library. Throws ResourceError. With `upTo`, only the
// first `upTo` bytes are read, however long the file.
// Empty when `fd` is open on a regular file; else what it is, as a reason to refuse it ("is a
// FIFO, not a file; not read").
std::string notAFileReason(int fd);

inline constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
std::string readResourceText(const std::filesystem::path& path);
std::vector<std::uint8_t> readResourceBytes(const std::filesystem::path& path,
                                            std::size_t upTo = kWholeFile);

}  // namespace engine
