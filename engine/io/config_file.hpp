#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace engine {

// An encrypted settings file: named sections of ordered key/value pairs. Whatever a file holds
// is kept, including sections and keys its user never asks for, and written back by the next
// save.
class ConfigFile {
  public:
    // Reads and decrypts the file. On failure (no file, damaged, another pass phrase) the
    // contents stay as they were, the reason goes to the log and to lastError(), and the call
    // returns false. Damaged entries inside a readable file are logged and left out.
    bool load(const std::filesystem::path& path, std::string_view passphrase);
    // Writes a temporary file beside `path` and renames it over `path`, so that a save cut
    // short leaves either the old file or the new one, never a damaged or empty one. A failure
    // is logged and returns false; the contents in memory stay as they are.
    bool save(const std::filesystem::path& path, std::string_view passphrase) const;
    // The first half of save(): the whole new file at temporaryPathFor(path), flushed to disk.
    // Until the rename the file at `path` is untouched.
    bool writeTemporary(const std::filesystem::path& path, std::string_view passphrase) const;

    // The plain text form, as stored inside the encryption.
    std::string text() const;
    // Replaces the contents with those of a plain text; false when some entries were damaged
    // (they are logged and left out, the others are read).
    bool parseText(std::string_view text);

    bool hasSection(std::string_view section) const;
    bool hasValue(std::string_view section, std::string_view key) const;
    // Null when absent.
    const Variant* value(std::string_view section, std::string_view key) const;
    // Adds the section and key at the end when new; a name that would not survive the text
    // form (a section with ']' or a line break) is a programming error and throws.
    void setValue(std::string_view section, std::string_view key, Variant value);
    void clear();

    // Dictionary of section -> dictionary of key -> value, in file order.
    const Variant& sections() const { return sections_; }
    const std::string& lastError() const { return lastError_; }

    // Where save() writes before the rename.
    static std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

  private:
    Variant sections_ = Variant::object();
    std::string lastError_;
};

}  // namespace engine
