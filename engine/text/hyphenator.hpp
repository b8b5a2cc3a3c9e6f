#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _HyphenDict;

namespace engine {

// The hyphenation points of words in one language, from a pattern file of the kind LibreOffice
// and Debian's hyphen-* packages ship (read with libhyphen). A word gets points at least two
// letters from either end; a word of letters the patterns' character set cannot write has none.
// The file is read on a thread of its own from the start (German's patterns take over a second),
// and the first word to hyphenate waits for it, so a layout never depends on timing; where no
// thread can start (the browser build), that first word reads it.
class Hyphenator {
  public:
    // Null, with a logged message, when there is no such file. A file that turns out not to be
    // a pattern file is logged when first used, and gives no points.
    static std::unique_ptr<Hyphenator> fromFile(const std::string& path);

    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    // For each code point of `word`, whether the word may break after it with a hyphen.
    std::vector<bool> points(std::u32string_view word) const;

  private:
    struct Patterns {
        _HyphenDict* dict = nullptr;
        bool utf8 = false;
        // Code point to byte for the 8-bit character sets (KOI8-R, ISO 8859-1, -2).
        std::unordered_map<char32_t, char> bytes;
    };
    static Patterns load(const std::string& path);

    Hyphenator() = default;
    const Patterns& patterns() const;
    // The word in the patterns' encoding, lower case; empty when a letter cannot be written.
    std::string encode(std::u32string_view word) const;

    mutable std::future<Patterns> loading_;
    mutable Patterns patterns_;
    mutable bool loaded_ = false;
};

}  // namespace engine
