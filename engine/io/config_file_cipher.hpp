#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The byte layout of an encrypted settings file, kept exactly as earlier builds of the game
// wrote it so that players keep their progress:
//   uint32 LE magic 0x43454447, uint32 LE mode 1, 16 bytes MD5 of the plain text,
//   uint64 LE plain length, then the plain text zero-padded to whole 16-byte blocks and
//   encrypted with AES-256-ECB. The key is the 32 ASCII characters of the lowercase hex MD5
//   of the pass phrase.
class ConfigFileCipher {
  public:
    static constexpr std::uint32_t kMagic = 0x43454447;
    static constexpr std::uint32_t kMode = 1;
    static constexpr std::size_t kHeaderSize = 4 + 4 + 16 + 8;

    // The 32 key bytes for a pass phrase.
    static std::string keyFor(std::string_view passphrase);
    static std::string md5Hex(std::string_view data);

    static std::string encode(std::string_view plain, std::string_view passphrase);
    // The size of the file encode() makes of a plain text of `plainSize` bytes.
    static std::size_t encodedSize(std::size_t plainSize);
    // Empty, with the reason in `why`, for a wrong magic or mode, a short file, or a plain text
    // whose MD5 does not match (which is also what a wrong pass phrase gives).
    static std::optional<std::string> decode(std::string_view bytes, std::string_view passphrase,
                                             std::string& why);
};

}  // namespace engine
