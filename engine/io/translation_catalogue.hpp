#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The texts of the game in every language, from gettext .po files (one per locale, "de.po",
// "pt_BR.po", ...), with a current locale. A lookup in "pt_BR" tries the "pt_BR" catalogue,
// then "pt", and gives the key itself when neither has a translation, so an untranslated text
// always shows as written.
class TranslationCatalogue {
  public:
    // Looked up by string_view without building a string for every label.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Messages = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    // Gives the text of the .po file of a locale code, or nothing when there is none.
    using Loader = std::function<std::optional<std::string>(const std::string& code)>;

    struct ParsedPo {
        Messages messages;
        // Keys the file names but leaves without a usable translation (empty or fuzzy).
        std::vector<std::string> untranslated;
        std::string language;  // from the header entry's "Language:" field, when present
    };

    TranslationCatalogue() = default;
    // Catalogues are read through `loader` the first time a locale needs them.
    explicit TranslationCatalogue(Loader loader);
    // Catalogues from "<dir>/<code>.po".
    static TranslationCatalogue fromDirectory(std::string dir);

    // Entries without a translation (an empty msgstr) and fuzzy ones are left out, so that
    // they fall back. Empty, with the line and reason in `why`, for a malformed file.
    static std::optional<ParsedPo> parsePo(std::string_view text, std::string& why);

    // Adds or replaces the catalogue of a code; false, with the reason logged, when malformed.
    bool addCatalogue(std::string_view code, std::string_view poText);

    // Takes "pt_BR", "pt-BR", "pt_BR.UTF-8" and "pt_BR@euro" alike, as systems report them.
    void setLocale(std::string_view locale);
    const std::string& locale() const { return locale_; }
    // The catalogue tried last, when neither the locale nor its language has the key: a player
    // whose language has no catalogue reads the interface in this one, not in its keys.
    void setFallbackLocale(std::string_view locale) { fallback_ = normaliseLocale(locale); }
    static std::string normaliseLocale(std::string_view locale);

    // The text of `key` in the current locale, or the key itself.
    std::string translate(std::string_view key) const;
    bool hasTranslation(std::string_view key) const;

  private:
    // The messages of a .po text; nothing, with the reason logged, when it is malformed.
    static std::optional<Messages> readMessages(const std::string& code, std::string_view poText);
    const Messages* catalogueFor(const std::string& code) const;
    const std::string* find(std::string_view key) const;

    Loader loader_;
    // Loaded on demand from const lookups; a code without a file is remembered as absent.
    mutable std::map<std::string, std::optional<Messages>, std::less<>> catalogues_;
    std::string locale_;
    std::string language_;  // the part before '_', tried second
    std::string fallback_;  // tried last
};

}  // namespace engine
