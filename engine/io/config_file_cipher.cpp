/*
 * Turns the plain text of a settings file into its encrypted bytes and back, with MD5 and AES
 * taken from OpenSSL. Encoding pads the text, hashes the unpadded text, then writes the header
 * followed by the ciphertext; decoding checks the header fields, decrypts, cuts the padding off
 * and compares the hash. Bad input makes decoding return empty with a reason, while a failure
 * inside OpenSSL throws from either direction. No state is kept between calls.
 */
#include "engine/io/config_file_cipher.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace engine {
namespace {

constexpr std::size_t kBlock = 16;

using Md5 = std::array<unsigned char, 16>;

Md5 md5(std::string_view data) {
    Md5 out{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_md5(), nullptr) != 1 ||
        len != out.size()) {
        throw std::runtime_error("config: MD5 is not available from OpenSSL");
    }
    return out;
}

// Frees the context on every way out of aes256Ecb(), the throws included.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// AES-256-ECB over whole blocks, without padding: the zero padding is the format's own.
std::string aes256Ecb(std::string_view in, const std::string& key, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::runtime_error("config: cannot create a cipher context");
    // OpenSSL takes no key length here and reads 32 bytes from this pointer, so the key must hold
    // at least that many; the hex form of an MD5 is exactly 32 characters.
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) !=
            1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        throw std::runtime_error("config: AES-256-ECB is not available from OpenSSL");
    }
    // One block more than the input, the room OpenSSL asks for in an update; the surplus is cut
    // off below.
    std::string out(in.size() + kBlock, '\0');
    int n1 = 0;
    int n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // With padding off, the final call fails unless the input was a whole number of blocks, so
    // callers round up first.
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
        throw std::runtime_error("config: AES-256-ECB failed");
    }
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

void putLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::uint64_t getLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over
        // the higher bytes.
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return v;
}

}  // namespace

std::string ConfigFileCipher::md5Hex(std::string_view data) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : md5(data)) {
        hex.push_back(kHex[c >> 4]);
        hex.push_back(kHex[c & 0xf]);
    }
    return hex;
}

std::string ConfigFileCipher::keyFor(std::string_view passphrase) {
    return md5Hex(passphrase);
}

std::string ConfigFileCipher::encode(std::string_view plain, std::string_view passphrase) {
    std::string padded(plain);
    // Rounds up to whole blocks: 17 bytes become 32, while 16 stay 16 and gain no extra block.
    padded.resize((plain.size() + kBlock - 1) / kBlock * kBlock, '\0');
    const Md5 sum = md5(plain);

    std::string out;
    out.reserve(kHeaderSize + padded.size());
    putLe(out, kMagic, 4);
    putLe(out, kMode, 4);
    out.append(reinterpret_cast<const char*>(sum.data()), sum.size());
    putLe(out, plain.size(), 8);
    out += aes256Ecb(padded, keyFor(passphrase), true);
    return out;
}

std::size_t ConfigFileCipher::encodedSize(std::size_t plainSize) {
    // Must follow the same rounding as encode(): 17 bytes of text give 32 + 32 = 64.
    return kHeaderSize + (plainSize + kBlock - 1) / kBlock * kBlock;
}

std::optional<std::string> ConfigFileCipher::decode(std::string_view bytes,
                                                    std::string_view passphrase, std::string& why) {
    if (bytes.size() < kHeaderSize) {
        why = "file is shorter than its header";
        return std::nullopt;
    }
    if (getLe(bytes, 0, 4) != kMagic) {
        why = "not an encrypted settings file (wrong magic)";
        return std::nullopt;
    }
    if (getLe(bytes, 4, 4) != kMode) {
        why = "unknown mode " + std::to_string(getLe(bytes, 4, 4));
        return std::nullopt;
    }
    const std::uint64_t length = getLe(bytes, 24, 8);
    const std::size_t available = bytes.size() - kHeaderSize;
    // Compared before rounding up, so that a huge length cannot wrap around.
    if (length > available || (length + kBlock - 1) / kBlock * kBlock > available) {
        why = "file is cut short: " + std::to_string(available) + " bytes of data for a text of " +
              std::to_string(length);
        return std::nullopt;
    }
    // Bytes beyond the last padded block are ignored.
    const std::size_t padded = (length + kBlock - 1) / kBlock * kBlock;
    std::string plain = aes256Ecb(bytes.substr(kHeaderSize, padded), keyFor(passphrase), false);
    // The stored sum covers the text without its padding, so the zeros have to go before hashing.
    plain.resize(length);
    if (std::memcmp(md5(plain).data(), bytes.data() + 8, 16) != 0) {
        why = "checksum does not match (damaged file or another pass phrase)";
        return std::nullopt;
    }
    return plain;
}

}  // namespace engine
