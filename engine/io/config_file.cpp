#include "engine/io/config_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/config_file_cipher.hpp"
#include "engine/io/config_file_text.hpp"
#include "engine/io/read_file.hpp"

namespace engine {
namespace {

constexpr std::string_view kLog = "config";

std::string lastOsError() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Clears the path for a new file. A file or a link left by a save cut short is removed (never
// what a link points at); anything else (a folder, a FIFO, ...) is someone's, and is moved aside
// under a free name beside it rather than left to block every later save.
bool clearStale(const std::filesystem::path& path, std::string& why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        why = "cannot examine " + path.string() + ": " + lastOsError();
        return false;
    }
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT)
            return true;
        why = "cannot remove the stale " + path.string() + ": " + lastOsError();
        return false;
    }
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = path;
        aside += ".stale" + std::to_string(n);
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) == 0)
            continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            logWarn(kLog, "moved what was left at " + path.string() + " aside to " + aside.string());
            return true;
        }
        why = "cannot move the stale " + path.string() + " aside: " + lastOsError();
        return false;
    }
    why = "cannot move the stale " + path.string() + " aside: every free name is taken";
    return false;
}

// A write over a file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, which ends the process unless it
// is ignored; ignored, the write fails with EFBIG like any full disk, and the save is refused.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// A new file of its own, never one reached through a link someone left at the path.
bool writeNewFile(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    ignoreFileSizeSignal();
    if (!clearStale(path, why))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot create " + path.string() + ": " + lastOsError();
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) {
        why = "cannot write " + path.string() + ": " + lastOsError();
    } else if (::fsync(fd) != 0) {
        // The data must be on disk before the rename, or a power cut can leave a renamed but
        // empty file.
        ok = false;
        why = "cannot flush " + path.string() + " to disk: " + lastOsError();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "cannot close " + path.string() + ": " + lastOsError();
    }
    return ok;
}

// The rename is only lasting once the folder that holds the name is on disk too.
void syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        logWarn(kLog, "cannot flush the folder " + folder.string() + ": " + lastOsError());
    if (fd >= 0)
        ::close(fd);
}

// Keeps whatever is at `path` as `copy`. A hard link keeps the old file under both names until
// the rename replaces `path`, so no moment passes without a settings file; a directory cannot
// be linked and is moved aside instead.
bool keepAside(const std::filesystem::path& path, const std::filesystem::path& copy,
               std::string& why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;  // nothing to keep
    struct stat old {};
    if (::lstat(copy.c_str(), &old) == 0) {
        // One copy, the newest.
        const int removed = S_ISDIR(old.st_mode) ? ::rmdir(copy.c_str()) : ::unlink(copy.c_str());
        if (removed != 0) {
            why = "cannot replace the old copy " + copy.string() + ": " + lastOsError();
            return false;
        }
    }
    if (::link(path.c_str(), copy.c_str()) == 0 || ::rename(path.c_str(), copy.c_str()) == 0) {
        logWarn(kLog, "the file that did not load is kept as " + copy.string());
        return true;
    }
    why = "cannot keep " + path.string() + " as " + copy.string() + ": " + lastOsError();
    return false;
}

}  // namespace

std::filesystem::path ConfigFile::temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

std::filesystem::path ConfigFile::damagedPathFor(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    return copy;
}

bool ConfigFile::load(const std::filesystem::path& path, std::string_view passphrase) {
    FileRead read = readRegularFile(path, kMaxBytes);
    if (read.status != FileRead::Status::Read) {
        damaged_ = read.status == FileRead::Status::Refused;
        lastError_ = read.why;
        if (damaged_) {
            logWarn(kLog, lastError_ + "; keeping the settings in memory");
        } else {
            logInfo(kLog, lastError_);
        }
        return false;
    }
    std::string why;
    const auto plain = ConfigFileCipher::decode(read.bytes, passphrase, why);
    if (!plain) {
        damaged_ = true;
        lastError_ = path.string() + ": " + why;
        logWarn(kLog, lastError_ + "; keeping the settings in memory");
        return false;
    }
    lastError_.clear();
    damaged_ = !parseText(*plain);
    return true;
}

bool ConfigFile::writeTemporary(const std::filesystem::path& path,
                                std::string_view passphrase) const {
    const std::string plain = text();
    const std::size_t size = ConfigFileCipher::encodedSize(plain.size());
    if (size > kMaxBytes) {
        // Written, it would be refused by the next load, and the player would start from
        // nothing; the old file stays instead.
        logError(kLog, "settings not saved: the file would be " + std::to_string(size) +
                           " bytes, over the " + std::to_string(kMaxBytes) +
                           " a load reads; the old file is kept");
        return false;
    }
    const std::filesystem::path tmp = temporaryPathFor(path);
    std::string why;
    if (!writeNewFile(tmp, ConfigFileCipher::encode(plain, passphrase), why)) {
        logError(kLog, "settings not saved: " + why);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool ConfigFile::save(const std::filesystem::path& path, std::string_view passphrase,
                      Replace replace) const {
    if (!writeTemporary(path, passphrase))
        return false;
    const std::filesystem::path tmp = temporaryPathFor(path);
    std::string why;
    if (replace == Replace::KeepOldAsDamaged && !keepAside(path, damagedPathFor(path), why)) {
        logError(kLog, "settings not saved, so that the old file is not lost: " + why);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        logError(kLog, "settings not saved: cannot rename " + tmp.string() + " to " +
                           path.string() + ": " + lastOsError());
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

bool ConfigFile::tooBigToSave() const {
    return ConfigFileCipher::encodedSize(text().size()) > kMaxBytes;
}

std::string ConfigFile::text() const {
    return ConfigFileText::format(sections_);
}

bool ConfigFile::parseText(std::string_view text) {
    ConfigFileText::Parsed parsed = ConfigFileText::parse(text);
    for (const std::string& problem : parsed.problems)
        logWarn(kLog, problem);
    sections_ = std::move(parsed.sections);
    return parsed.problems.empty();
}

bool ConfigFile::hasSection(std::string_view section) const {
    return sections_.contains(section);
}

bool ConfigFile::hasValue(std::string_view section, std::string_view key) const {
    return value(section, key) != nullptr;
}

const Variant* ConfigFile::value(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(section);
    if (s == sections_.end())
        return nullptr;
    const auto k = s->find(key);
    return k == s->end() ? nullptr : &*k;
}

void ConfigFile::setValue(std::string_view section, std::string_view key, Variant value) {
    if (section.find_first_of("]\n\r") != std::string_view::npos) {
        throw std::invalid_argument("ConfigFile::setValue: section name \"" + std::string(section) +
                                    "\" cannot hold ']' or a line break; choose a plain name");
    }
    sections_[std::string(section)][std::string(key)] = std::move(value);
}

void ConfigFile::clear() {
    sections_ = Variant::object();
}

}  // namespace engine
