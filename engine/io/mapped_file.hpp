#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// A file mapped into memory, read-only, for a reader that needs a small part of a large file:
// only the pages it reads are loaded from the system's file cache, and nothing is copied.
class MappedFile {
public:
    // Throws ResourceError naming the file when it cannot be opened or mapped.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const {
        return {static_cast<const std::uint8_t*>(data_), size_};
    }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
