/*
 * Reduces the many spellings of a locale name to one short form. normalizeLocale cuts off codeset
 * and modifier, splits the rest at underscores and hyphens, then checks language, optional script
 * and region in that order before it joins the name again; an empty result means the name was
 * rejected. localeFromEnvironment passes the variables through it in turn and falls back to a
 * fixed name, so its result is never empty.
 */
#include "engine/platform/locale_name.hpp"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// True for an empty string as well, so the callers check the size themselves.
bool allLetters(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

std::string normalizeLocale(std::string_view name) {
    // Codeset and modifier do not concern the game: "de_DE.UTF-8@euro" is "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    std::vector<std::string_view> parts;
    // "zh-Hans-CN" becomes "zh", "Hans", "CN". A name without a separator still gives one part, so
    // parts[0] exists even for an empty name.
    while (true) {
        const std::size_t sep = name.find_first_of("_-");
        parts.push_back(name.substr(0, sep));
        if (sep == std::string_view::npos)
            break;
        name = name.substr(sep + 1);
    }
    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !allLetters(language))
        return "";
    std::size_t next = 1;
    // BCP 47 may put a script between language and region ("zh-Hans-CN").
    if (next < parts.size() && parts[next].size() == 4 && allLetters(parts[next]))
        ++next;
    std::string_view region;
    // A trailing separator, as in "en_", leaves an empty region part and rejects the whole name.
    // Parts after the region are not looked at.
    if (next < parts.size()) {
        region = parts[next];
        const bool letters = region.size() == 2 && allLetters(region);
        const bool digits = region.size() == 3 && allDigits(region);
        if (!letters && !digits)
            return "";
    }
    std::string out;
    for (char c : language)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!region.empty()) {
        out += '_';
        for (char c : region)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string localeFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value)
            continue;
        std::string name = normalizeLocale(value);
        if (!name.empty())
            return name;
    }
    return "en_US";
}

}  // namespace engine
