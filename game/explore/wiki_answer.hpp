#pragma once

#include <string>
#include <string_view>

namespace game::explore {

// What an encyclopedia answer says, read from its body alone: the address of the item's article
// on the site asked (only an https address on a Wikipedia host), a warning that the site is
// unknown, or nothing usable. The body comes from the network: every other shape is nothing.
struct WikiAnswer {
    enum class Kind { Article, Warnings, Nothing };
    Kind kind = Kind::Nothing;
    std::string url;     // for Article
    std::string reason;  // for Nothing, to log

    static WikiAnswer read(std::string_view body, std::string_view itemId, std::string_view site);
    // An address the browser may be given: https on wikipedia.org or one of its subdomains.
    static bool isArticleAddress(std::string_view url);
};

}  // namespace game::explore
