#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Orders texts as a language sorts them, with the collation for the locale (ICU's on the desktop,
// the browser's Intl.Collator in a page): in German "Ö" sorts with "O", in Swedish after "Z", in
// Turkish "ı" before "i". A locale that cannot be served falls back to the root order (still not
// the order of the bytes), with a logged message.
class Collator {
public:
    // "de", "pt_BR", "sv-SE" and "" (the root order) alike.
    explicit Collator(std::string_view locale);
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // Whether `a` sorts before `b` (UTF-8 texts).
    bool less(std::string_view a, std::string_view b) const;
    // The positions of `texts` in the language's order; equal texts keep their order.
    std::vector<std::size_t> order(const std::vector<std::string>& texts) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
