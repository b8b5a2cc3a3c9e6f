#pragma once

#include <cstddef>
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
    // A settings file holds a few kilobytes; anything this big is not one, and reading it whole
    // could exhaust a phone's memory.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Reads and decrypts the file. Only a regular file is read, and at most kMaxBytes of it. On
    // failure (no file, not a file, unreadable, too big, damaged, another pass phrase) the
    // contents stay as they were, the reason goes to the log and to lastError(), and the call
    // returns false. Damaged entries inside a readable file are logged and left out.
    bool load(const std::filesystem::path& path, std::string_view passphrase);
    // True when the last load met something at the path that it could not take whole: a file it
    // refused or could not decrypt, or damaged entries. False after a clean load or when there
    // was no file at all.
    bool damaged() const { return damaged_; }

    enum class Replace {
        Plain,
        // What is at the path is kept as damagedPathFor(path) (replacing an older copy) before
        // the new file takes its place; the save fails rather than replace it without a copy.
        KeepOldAsDamaged,
    };
    // Writes a temporary file beside `path` and renames it over `path`, so that a save cut
    // short leaves either the old file or the new one, never a damaged or empty one. A failure
    // is logged and returns false; the contents in memory stay as they are. Contents that would
    // make a file over kMaxBytes, which load() would refuse, are not written at all: the old
    // file stays (see tooBigToSave()).
    bool save(const std::filesystem::path& path, std::string_view passphrase,
              Replace replace = Replace::Plain) const;
    // The first half of save(): the whole new file at temporaryPathFor(path), flushed to disk. A
    // stale temporary is cleared first (a file or a link removed, anything else, a folder say,
    // moved aside) and a new file created in its place, never one opened through a link. Until
    // the rename the file at `path` is untouched. A file-size limit of the process makes the
    // write fail, never the process end.
    bool writeTemporary(const std::filesystem::path& path, std::string_view passphrase) const;

    // True when the contents would make a file over kMaxBytes, which save() refuses to write.
    bool tooBigToSave() const;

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
    // Where a file that did not load cleanly is kept when a save replaces it.
    static std::filesystem::path damagedPathFor(const std::filesystem::path& path);

  private:
    Variant sections_ = Variant::object();
    std::string lastError_;
    bool damaged_ = false;
};

}  // namespace engine
