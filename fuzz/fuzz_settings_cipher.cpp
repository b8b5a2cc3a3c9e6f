// The encrypted layer of the settings file: any bytes are refused with a reason or decrypt to a
// text that encrypts back to a file that decrypts to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/config_file_cipher.hpp"

namespace {
// The pass phrase of the seed files; any phrase of 16 characters serves.
constexpr std::string_view kPass = "Fz6!aB3#cD9$eF2%";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto plain = engine::ConfigFileCipher::decode(bytes, kPass, why);
    if (!plain) {
        if (why.empty())
            __builtin_trap();  // a refusal must say why
        return 0;
    }
    const std::string again = engine::ConfigFileCipher::encode(*plain, kPass);
    std::string why2;
    const auto back = engine::ConfigFileCipher::decode(again, kPass, why2);
    if (!back || *back != *plain)
        __builtin_trap();
    return 0;
}
