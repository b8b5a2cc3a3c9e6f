/*
 * Checks the encrypted settings file from three sides: against the openssl command in both
 * directions, through the cipher's own encode and decode, and through ConfigFile's load and save
 * on disk. The openssl tests take the 32-byte header apart or build it by hand, so a mistake
 * shared by encode and decode would still show. Tests that touch the disk work in a TempDir of
 * their own. The save tests rely on one order, temporary file first and rename second, and stop
 * between the two to see that the old file still loads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/config_file_cipher.hpp"
#include "tests/state/test_support.hpp"

using engine::ConfigFile;
using engine::ConfigFileCipher;
using engine::Variant;
using state_test::TempDir;

namespace {

constexpr const char* kPass = "Zq7!pX2#vL9@wK4$";

// Two lower-case digits per byte, high half first, so 'Z' (0x5a) gives "5a". The loop variable is
// unsigned because a byte such as 0xff in a signed char would shift to a negative index into kHex.
std::string hexOf(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xf]);
    }
    return out;
}

// Lowest byte first: le(1, 4) gives 01 00 00 00. The count must not exceed 8, as shifting a 64-bit
// value by 64 or more is undefined.
std::string le(std::uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
}

// "MD5(file)= 0123..." -> the 32 hex digits.
std::string opensslMd5Hex(const std::filesystem::path& file) {
    // With -r the digest comes first in the output, ahead of the file name, so the first 32
    // characters are the digits. The exit code is checked with EXPECT because ASSERT can only be
    // used in functions that return void.
    const auto r = state_test::run({"openssl", "dgst", "-md5", "-r", file.string()});
    EXPECT_EQ(r.exitCode, 0);
    return r.out.substr(0, 32);
}

// Undoes hexOf: "9f" becomes the single byte 159. Writing the bound as i + 1 keeps an empty string
// from underflowing and drops a last digit that has no partner; stoi throws on a pair that does
// not start with a hex digit.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

class ConfigFileOpenssl : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so no test runs
        // with an empty keyHex.
        if (!state_test::haveOpenssl())
            GTEST_SKIP() << "the openssl command is not installed";
        state_test::writeFile(dir / "pass", kPass);
        // The key is the 32 ASCII characters of the pass phrase's MD5 in hex.
        keyHex = hexOf(opensslMd5Hex(dir / "pass"));
    }
    TempDir dir;
    // 64 digits, the form openssl's -K wants for a 32-byte AES-256 key. They are the hex of hex
    // characters: a digest starting with '0' makes this start with "30".
    std::string keyHex;
};

TEST_F(ConfigFileOpenssl, FileWeWriteDecryptsWithOpensslToTheExpectedText) {
    ConfigFile file;
    file.setValue("settings", "lang", "pt_BR");
    file.setValue("settings", "sound", 75);
    file.setValue("player", "scoreDict", Variant{{"Europe", {{"countryNameeasy", 83.0}}}});
    ASSERT_TRUE(file.save(dir / "config.cfg", kPass));

    const std::string bytes = state_test::readFile(dir / "config.cfg");
    // ASSERT, because the code below indexes up to byte 31 and substr(32) throws on anything
    // shorter.
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 4), "GDEC");  // 0x43454447 little-endian
    EXPECT_EQ(bytes.substr(4, 4), le(1, 4));
    std::uint64_t length = 0;
    // The length sits in bytes 24 to 31, lowest first, so reading from the top down leaves byte 24
    // in the low bits: 2c 01 followed by zeros gives 300. Without the unsigned cast a byte above
    // 0x7f would be sign-extended over the higher ones.
    for (int i = 7; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(bytes[24 + i]);
    const std::string cipher = bytes.substr(32);
    EXPECT_EQ(cipher.size() % 16, 0u);
    // The text is rounded up to whole 16-byte blocks: 17 gives 32 / 16 * 16 = 32, while 16 stays
    // 16 and gets no extra block.
    EXPECT_EQ(cipher.size(), (length + 15) / 16 * 16);

    state_test::writeFile(dir / "cipher", cipher);
    // The format fills the last block with zero bytes, which is not openssl's own padding, so
    // -nopad is needed to get the blocks back untouched.
    const auto dec =
        state_test::run({"openssl", "enc", "-d", "-aes-256-ecb", "-nopad", "-K", keyHex, "-in",
                         (dir / "cipher").string(), "-out", (dir / "plain").string()});
    ASSERT_EQ(dec.exitCode, 0);
    std::string plain = state_test::readFile(dir / "plain");
    ASSERT_EQ(plain.size(), cipher.size());
    EXPECT_EQ(plain.substr(length), std::string(plain.size() - length, '\0'));
    // The digest in bytes 8 to 23 covers the text alone, so the zero fill has to go before the MD5
    // is taken.
    plain.resize(length);
    state_test::writeFile(dir / "plain", plain);
    EXPECT_EQ(fromHex(opensslMd5Hex(dir / "plain")), bytes.substr(8, 16));

    EXPECT_EQ(plain,
              "[settings]\n\nlang=\"pt_BR\"\nsound=75\n\n[player]\n\n"
              "scoreDict={\n\"Europe\": {\n\"countryNameeasy\": 83.0\n}\n}\n");
}

TEST_F(ConfigFileOpenssl, FileMadeWithOpensslLoads) {
    // Laid out the way an older build wrote it: multi-line dictionary, a raw line break in a
    // string, a section this build does not know.
    const std::string plain =
        "[settings]\n\n"
        "lang=\"de\"\n"
        "mapStyle=[ \"#ebd497\", \"#bbcfd7\", \"#80c2d2\", \"#ffffff\", \"#464646\", 2 ]\n"
        "cameraTiltSliderValue=40.0\n\n"
        "[player]\n\n"
        "scoreDict={\n\"Africa\": {\n\"flagCountryhard\": 57.0\n}\n}\n"
        "motto=\"one\ntwo\"\n\n"
        "[extra]\n\nseen=true\n";
    // Two versions are needed: openssl encrypts the padded one, while the digest and the length in
    // the header describe the plain one.
    std::string padded = plain;
    padded.resize((plain.size() + 15) / 16 * 16, '\0');
    state_test::writeFile(dir / "plain", plain);
    state_test::writeFile(dir / "padded", padded);
    const auto enc =
        state_test::run({"openssl", "enc", "-e", "-aes-256-ecb", "-nopad", "-K", keyHex, "-in",
                         (dir / "padded").string(), "-out", (dir / "cipher").string()});
    ASSERT_EQ(enc.exitCode, 0);
    // Header order: 4 bytes of magic, 4 of mode, 16 of raw digest and 8 of length, 32 in all
    // before the first cipher block.
    const std::string file = "GDEC" + le(1, 4) + fromHex(opensslMd5Hex(dir / "plain")) +
                             le(plain.size(), 8) + state_test::readFile(dir / "cipher");
    state_test::writeFile(dir / "config.cfg", file);

    ConfigFile loaded;
    ASSERT_TRUE(loaded.load(dir / "config.cfg", kPass)) << loaded.lastError();
    EXPECT_EQ(*loaded.value("settings", "lang"), "de");
    EXPECT_EQ((*loaded.value("settings", "mapStyle"))[5], 2);
    // 40.0 has to stay a real; read as an integer it would be written back as 40.
    EXPECT_TRUE(loaded.value("settings", "cameraTiltSliderValue")->is_number_float());
    EXPECT_EQ((*loaded.value("player", "scoreDict"))["Africa"]["flagCountryhard"], 57.0);
    EXPECT_EQ(*loaded.value("player", "motto"), "one\ntwo");
    EXPECT_EQ(*loaded.value("extra", "seen"), true);
}

TEST(ConfigFileCipher, RoundTripsTextsOfEveryPaddingLength) {
    // The lengths lie on both sides of a block edge. 0 gives the bare 32-byte header, 1 to 16 give
    // 48 bytes, 17 and 32 give 64, and 1000 gives 32 + 1008 = 1040.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 32u, 1000u}) {
        std::string plain(n, 'x');
        for (std::size_t i = 0; i < n; ++i)
            plain[i] = static_cast<char>('a' + i % 26);
        const std::string bytes = ConfigFileCipher::encode(plain, kPass);
        EXPECT_EQ(bytes.size(), 32 + (n + 15) / 16 * 16) << n;
        std::string why;
        const auto back = ConfigFileCipher::decode(bytes, kPass, why);
        ASSERT_TRUE(back) << n << ": " << why;
        EXPECT_EQ(*back, plain);
    }
}

TEST(ConfigFileCipher, DamagedFilesAreRefused) {
    // The text is 22 bytes long, so it fills two blocks and the whole file is 64 bytes.
    const std::string good = ConfigFileCipher::encode("[settings]\n\nlang=\"de\"\n", kPass);
    struct Case {
        const char* name;
        std::string bytes;
        const char* pass;
    };
    std::string flipped = good;
    // Byte 40 lies inside the first cipher block. One changed bit there garbles that whole block
    // when decrypted, while the header still looks right.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x01);
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badMode = good;
    badMode[4] = 2;
    // A length of 2^64 - 1 would wrap if it were rounded up carelessly: adding 15 gives 14, which
    // is zero blocks and would seem to fit any file.
    std::string hugeLength = good;
    for (int i = 24; i < 32; ++i)
        hugeLength[i] = static_cast<char>(0xff);
    // Each case damages one thing and leaves the rest valid. The last one has an intact file and a
    // pass phrase that differs in its final character, so only the decrypted text can give it
    // away.
    const Case cases[] = {
        {"empty", "", kPass},
        {"header cut short", good.substr(0, 31), kPass},
        {"data cut short", good.substr(0, good.size() - 16), kPass},
        {"wrong magic", badMagic, kPass},
        {"wrong mode", badMode, kPass},
        {"length beyond the file", hugeLength, kPass},
        {"flipped bit", flipped, kPass},
        {"other pass phrase", good, "Zq7!pX2#vL9@wK4%"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ConfigFileCipher::decode(c.bytes, c.pass, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(ConfigFile, FailedLoadKeepsContentsAndSaysWhy) {
    TempDir dir;
    ConfigFile file;
    file.setValue("player", "score", 3);
    // Declared before the capture, whose callback holds a reference to it, so that it is destroyed
    // after the capture.
    std::vector<std::string> logged;
    engine::LogCapture capture(
        [&](engine::LogLevel, std::string_view, std::string_view m) { logged.emplace_back(m); });

    EXPECT_FALSE(file.load(dir / "config.cfg", kPass));
    // Longer than the 32-byte header, so the complaint has to be about the magic and not about a
    // short file.
    state_test::writeFile(dir / "config.cfg", "not a settings file at all, but long enough");
    EXPECT_FALSE(file.load(dir / "config.cfg", kPass));
    EXPECT_NE(file.lastError().find("magic"), std::string::npos) << file.lastError();
    // Far too big for a settings file: refused before it is read into memory.
    std::filesystem::resize_file(dir / "config.cfg", 64u << 20);
    // The wrong magic is still at the start of the file, so an answer of "too big" shows that the
    // size is looked at first.
    EXPECT_FALSE(file.load(dir / "config.cfg", kPass));
    EXPECT_NE(file.lastError().find("too big"), std::string::npos) << file.lastError();
    EXPECT_EQ(*file.value("player", "score"), 3);
    // One message for each of the three failed loads, and none may give away the pass phrase.
    EXPECT_EQ(logged.size(), 3u);
    for (const std::string& m : logged)
        EXPECT_EQ(m.find(kPass), std::string::npos) << m;
}

TEST(ConfigFile, SaveReplacesTheFileByRenameAndLeavesNoTemporary) {
    TempDir dir;
    const auto path = dir / "config.cfg";
    ConfigFile file;
    file.setValue("player", "score", 1);
    ASSERT_TRUE(file.save(path, kPass));
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    file.setValue("player", "score", 2);
    ASSERT_TRUE(file.save(path, kPass));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A write in place would keep the inode; a rename of a new file cannot.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::temporaryPathFor(path)));
}

TEST(ConfigFile, SaveCutShortKeepsTheOldFileLoadable) {
    TempDir dir;
    const auto path = dir / "config.cfg";
    ConfigFile old;
    old.setValue("player", "score", 7);
    ASSERT_TRUE(old.save(path, kPass));

    // The game dies after writing the new contents, before the rename.
    ConfigFile next;
    next.setValue("player", "score", 8);
    // Does the first half of save and stops, which leaves the old file and a complete temporary
    // side by side.
    ASSERT_TRUE(next.writeTemporary(path, kPass));
    ConfigFile afterCrash;
    ASSERT_TRUE(afterCrash.load(path, kPass));
    EXPECT_EQ(*afterCrash.value("player", "score"), 7);

    // Or it dies half way through writing them.
    const auto tmp = ConfigFile::temporaryPathFor(path);
    std::filesystem::resize_file(tmp, std::filesystem::file_size(tmp) / 2);
    ASSERT_TRUE(afterCrash.load(path, kPass));
    EXPECT_EQ(*afterCrash.value("player", "score"), 7);

    // The next run's save goes through despite the stale temporary.
    afterCrash.setValue("player", "score", 9);
    ASSERT_TRUE(afterCrash.save(path, kPass));
    ConfigFile reread;
    ASSERT_TRUE(reread.load(path, kPass));
    EXPECT_EQ(*reread.value("player", "score"), 9);
}

TEST(ConfigFile, FailedSaveIsLoggedAndLeavesNothingBehind) {
    TempDir dir;
    std::vector<std::string> errors;
    engine::LogCapture capture([&](engine::LogLevel level, std::string_view, std::string_view m) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(m);
    });
    ConfigFile file;
    file.setValue("player", "score", 1);
    // The parent directory does not exist, and save is expected to report that rather than create
    // it.
    EXPECT_FALSE(file.save(dir / "missing" / "config.cfg", kPass));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];

    // A directory where the file should be: the write succeeds, the rename cannot.
    std::filesystem::create_directories(dir / "config.cfg" / "inside");
    EXPECT_FALSE(file.save(dir / "config.cfg", kPass));
    EXPECT_EQ(errors.size(), 2u);
    // This time the temporary had been written, so save must delete it after the rename fails.
    EXPECT_FALSE(std::filesystem::exists(ConfigFile::temporaryPathFor(dir / "config.cfg")));
    EXPECT_EQ(*file.value("player", "score"), 1);
}

}  // namespace
