#include "engine/io/config_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define ATLASTAP_HAVE_FSYNC 1
#endif

#include "engine/core/log.hpp"
#include "engine/io/config_file_cipher.hpp"
#include "engine/io/config_file_text.hpp"

namespace engine {
namespace {

constexpr std::string_view kLog = "config";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool writeWhole(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        why = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0) {
        why = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
#ifdef ATLASTAP_HAVE_FSYNC
    // The data must be on disk before the rename: otherwise a power cut can leave a renamed
    // but empty file. The directory itself is not synced: after a cut it holds the old file or
    // the new one, both whole, and the sync would double the time of every save.
    if (::fsync(::fileno(f.get())) != 0) {
        why = "cannot flush " + path.string() + " to disk: " + std::strerror(errno);
        return false;
    }
#endif
    if (std::fclose(f.release()) != 0) {
        why = "cannot close " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ConfigFile::temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool ConfigFile::load(const std::filesystem::path& path, std::string_view passphrase) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        lastError_ = std::filesystem::exists(path, ec) ? "cannot open " + path.string()
                                                       : "no file " + path.string();
        logInfo(kLog, lastError_);
        return false;
    }
    // A settings file holds a few kilobytes; anything this big is not one, and reading it
    // whole could exhaust a phone's memory.
    constexpr std::uintmax_t kMaxBytes = 16u << 20;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size > kMaxBytes) {
        lastError_ =
            path.string() + ": " + std::to_string(size) + " bytes is too big for a settings file";
        logWarn(kLog, lastError_ + "; keeping the settings in memory");
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    const auto plain = ConfigFileCipher::decode(bytes, passphrase, why);
    if (!plain) {
        lastError_ = path.string() + ": " + why;
        logWarn(kLog, lastError_ + "; keeping the settings in memory");
        return false;
    }
    lastError_.clear();
    parseText(*plain);
    return true;
}

bool ConfigFile::writeTemporary(const std::filesystem::path& path,
                                std::string_view passphrase) const {
    const std::filesystem::path tmp = temporaryPathFor(path);
    std::string why;
    if (!writeWhole(tmp, ConfigFileCipher::encode(text(), passphrase), why)) {
        logError(kLog, "settings not saved: " + why);
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    return true;
}

bool ConfigFile::save(const std::filesystem::path& path, std::string_view passphrase) const {
    if (!writeTemporary(path, passphrase))
        return false;
    const std::filesystem::path tmp = temporaryPathFor(path);
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        logError(kLog, "settings not saved: cannot rename " + tmp.string() + " to " +
                           path.string() + ": " + ec.message());
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    return true;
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
