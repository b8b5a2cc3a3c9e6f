/*
 * Parses gettext .po text into maps from key to text and looks keys up through a chain of locales.
 * translate() calls find(), which asks catalogueFor() for one locale code after another; that
 * loads and parses a catalogue on first use and stores the outcome. Parsing is one pass over the
 * lines that gathers a single Entry and files it when the next one begins or the text ends. One
 * malformed line rejects the whole catalogue. Since const lookups fill the map without a lock,
 * they must not overlap between threads.
 */
#include "engine/io/translation_catalogue.hpp"

#include <filesystem>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/read_file.hpp"

namespace engine {
namespace {

constexpr std::string_view kLog = "translation";

// Dropping '\r' as well lets files with CRLF line ends parse like those with plain newlines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A C-style quoted string, as msgid and msgstr lines hold them.
bool unquote(std::string_view s, std::string& out, std::string& why) {
    s = trim(s);
    // The length check keeps a lone quote from serving as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "expected a quoted string";
        return false;
    }
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            why = "unescaped quote inside a string";
            return false;
        }
        if (c != '\\') {
            // Characters are appended to what `out` already holds, which is how continuation lines
            // join up. After a failure `out` may hold part of the line.
            out.push_back(c);
            continue;
        }
        if (++i >= s.size()) {
            why = "string ends with a lone backslash";
            return false;
        }
        switch (s[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '"':
                out.push_back('"');
                break;
            case '\'':
                out.push_back('\'');
                break;
            case '?':
                out.push_back('?');
                break;
            // Octal and hexadecimal escapes end up here too and make the catalogue malformed.
            default:
                why = std::string("unknown escape \\") + s[i];
                return false;
        }
    }
    return true;
}

// The entry being gathered. `target` points at a string inside this same object, so a copy would
// still write into the original; assigning a fresh Entry resets it to null.
struct Entry {
    bool fuzzy = false;
    // Kept apart from `id` because the header entry has an msgid that is present but empty.
    bool hasId = false;
    bool hasContext = false;
    std::string context;
    std::string id;
    std::string str;                // msgstr, or msgstr[0] of a plural entry
    std::string unused;             // the other plural forms: a lookup by key has no count
    std::string* target = nullptr;  // where continuation lines go
    int line = 0;
};

}  // namespace

TranslationCatalogue::TranslationCatalogue(Loader loader) : loader_(std::move(loader)) {}

namespace {

// Far beyond any language's catalogue (the largest holds some tens of kilobytes).
constexpr std::size_t kMaxCatalogueBytes = 64u << 20;

}  // namespace

TranslationCatalogue TranslationCatalogue::fromDirectory(std::string dir) {
    // The loader owns its copy of `dir`, since it runs later, whenever a lookup first needs a
    // locale.
    return TranslationCatalogue([dir = std::move(dir)](
                                    const std::string& code) -> std::optional<std::string> {
        const std::filesystem::path file = dir + "/" + code + ".po";
        // A catalogue that cannot be read counts as missing: its language falls back.
        FileRead read = readRegularFile(file, kMaxCatalogueBytes);
        // Only a refused file is logged; a missing one is normal for a language without a
        // catalogue.
        if (read.status == FileRead::Status::Refused)
            logWarn("i18n", read.why);
        if (read.status != FileRead::Status::Read)
            return std::nullopt;
        return std::move(read.bytes);
    });
}

// A keyword line picks the string that it and the quoted lines after it append to. So msgid
// "Play", msgstr "Spie" and a further line "len" build id Play and str Spielen, and the next msgid
// or the end of the text files them as one message.
std::optional<TranslationCatalogue::ParsedPo> TranslationCatalogue::parsePo(std::string_view text,
                                                                            std::string& why) {
    ParsedPo out;
    Entry entry;
    bool sawHeader = false;
    bool nextFuzzy = false;
    std::string problem;

    // Files the gathered entry and starts an empty one. An empty id without a context is the
    // header, of which the first counts; an entry with a context is dropped.
    auto finish = [&]() {
        if (entry.hasId) {
            if (entry.id.empty() && !entry.hasContext) {
                if (!sawHeader) {
                    sawHeader = true;
                    // The header entry: "Name: value\n" lines.
                    std::string_view h = entry.str;
                    while (!h.empty()) {
                        const auto nl = h.find('\n');
                        const std::string_view field = h.substr(0, nl);
                        if (startsWith(field, "Language:")) {
                            // "Language:" is nine characters long, so "Language: de" yields "de".
                            // The colon in the prefix keeps "Language-Team:" from matching.
                            out.language = std::string(trim(field.substr(9)));
                        }
                        // Without this stop, npos + 1 would wrap to 0, nothing would be removed
                        // and the loop would never end.
                        if (nl == std::string_view::npos)
                            break;
                        h.remove_prefix(nl + 1);
                    }
                }
            } else if (!entry.hasContext) {
                // Entries with a context are meant for another lookup than by key alone.
                if (!entry.fuzzy && !entry.str.empty()) {
                    // When a key occurs twice, the later translation wins.
                    out.messages[entry.id] = entry.str;
                } else {
                    out.untranslated.push_back(entry.id);
                }
            }
        }
        entry = Entry{};
    };

    int lineNo = 0;
    std::size_t pos = 0;
    // A last line without a newline moves `pos` to size() + 1, which ends the loop. Text that ends
    // in a newline gives one more, empty line, which is skipped.
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line = trim(
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // A UTF-8 byte order mark would otherwise stick to the first keyword and make it unknown.
        if (lineNo == 1 && startsWith(line, "\xEF\xBB\xBF"))
            line = trim(line.substr(3));

        auto fail = [&](const std::string& what) {
            why = "line " + std::to_string(lineNo) + ": " + what;
        };

        if (line.empty()) {
            continue;
        }
        if (line.front() == '#') {
            // "#," carries flags; "#~" marks an obsolete entry, which is not used at all.
            if (startsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) {
                // The flag line stands above its entry, while `entry` still holds the previous
                // one, so the flag waits here until the next entry starts.
                nextFuzzy = true;
            }
            continue;
        }
        if (line.front() == '"') {
            // No keyword has been seen yet, so there is no string to continue.
            if (!entry.target) {
                fail("string outside an entry");
                return std::nullopt;
            }
            if (!unquote(line, *entry.target, problem)) {
                fail(problem);
                return std::nullopt;
            }
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        // A keyword with nothing after it leaves `rest` empty, which unquote() then reports as a
        // missing string.
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);

        std::string* target = nullptr;
        if (keyword == "msgctxt" || (keyword == "msgid" && !(entry.hasContext && !entry.hasId))) {
            // A new entry starts at msgctxt, or at a msgid not preceded by its own msgctxt.
            if (entry.hasId || entry.hasContext)
                finish();
            // Has to follow finish(), which replaces the whole entry and would wipe the flag.
            entry.fuzzy = nextFuzzy;
            nextFuzzy = false;
            entry.line = lineNo;
        }
        if (keyword == "msgctxt") {
            entry.hasContext = true;
            target = &entry.context;
        } else if (keyword == "msgid") {
            entry.hasId = true;
            target = &entry.id;
        } else if (keyword == "msgid_plural") {
            if (!entry.hasId) {
                fail("msgid_plural without msgid");
                return std::nullopt;
            }
            // The singular msgid stays the key. The plural text is still checked for syntax, then
            // goes unread.
            target = &entry.unused;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            if (!entry.hasId) {
                fail(std::string(keyword) + " without msgid");
                return std::nullopt;
            }
            // msgstr[0] has to be tested before the general "msgstr[" prefix below, which would
            // send it to `unused`.
            target = &entry.str;
        } else if (startsWith(keyword, "msgstr[")) {
            if (!entry.hasId) {
                fail(std::string(keyword) + " without msgid");
                return std::nullopt;
            }
            target = &entry.unused;
        } else {
            fail("unknown keyword '" + std::string(keyword) + "'");
            return std::nullopt;
        }
        if (!unquote(rest, *target, problem)) {
            fail(problem);
            return std::nullopt;
        }
        entry.target = target;
    }
    // The last entry has no successor to file it. Empty text also arrives here and gives an empty
    // result, not a failure.
    finish();
    return out;
}

std::optional<TranslationCatalogue::Messages> TranslationCatalogue::readMessages(
    const std::string& code, std::string_view poText) {
    std::string why;
    auto parsed = parsePo(poText, why);
    if (!parsed) {
        logWarn(kLog,
                "catalogue " + code + ".po is malformed, " + why + "; texts stay untranslated");
        return std::nullopt;
    }
    return std::move(parsed->messages);
}

bool TranslationCatalogue::addCatalogue(std::string_view code, std::string_view poText) {
    const std::string key = normaliseLocale(code);
    auto messages = readMessages(key, poText);
    const bool readable = messages.has_value();
    // Stored even when malformed: the earlier catalogue of this code is gone, and the loader won't
    // be asked for it.
    catalogues_[key] = std::move(messages);
    return readable;
}

// "pt-BR.UTF-8" becomes "pt_BR". Letter case is left alone, so "PT_br" is a different code.
std::string TranslationCatalogue::normaliseLocale(std::string_view locale) {
    std::string out;
    for (char c : locale) {
        if (c == '.' || c == '@')
            break;
        out.push_back(c == '-' ? '_' : c);
    }
    return out;
}

void TranslationCatalogue::setLocale(std::string_view locale) {
    locale_ = normaliseLocale(locale);
    // "pt_BR" gives "pt". Without '_' find() returns npos and the whole code is taken, so both
    // members are equal and the lookup skips the second.
    language_ = locale_.substr(0, locale_.find('_'));
}

const TranslationCatalogue::Messages* TranslationCatalogue::catalogueFor(
    const std::string& code) const {
    // An unset locale ends here, so the loader is never asked for an empty code.
    if (code.empty())
        return nullptr;
    auto it = catalogues_.find(code);
    if (it == catalogues_.end()) {
        std::optional<Messages> messages;
        if (loader_) {
            if (const auto text = loader_(code))
                messages = readMessages(code, *text);
        }
        // A failed load or parse is stored as well, so the loader runs at most once per code. Map
        // nodes stay in place, so pointers returned earlier survive this insertion.
        it = catalogues_.emplace(code, std::move(messages)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Tells the three codes apart by address and tries each distinct one once: locale "pt_BR" with
// fallback "en" gives pt_BR, pt, en. The pointer returned lasts until addCatalogue() replaces that
// catalogue.
const std::string* TranslationCatalogue::find(std::string_view key) const {
    for (const std::string* code : {&locale_, &language_, &fallback_}) {
        if (code == &language_ && language_ == locale_)
            continue;
        if (code == &fallback_ && (fallback_ == locale_ || fallback_ == language_))
            break;
        if (const Messages* m = catalogueFor(*code)) {
            const auto it = m->find(key);
            if (it != m->end())
                return &it->second;
        }
    }
    return nullptr;
}

std::string TranslationCatalogue::translate(std::string_view key) const {
    const std::string* found = find(key);
    // Returns a copy, so the caller's text outlives any change of catalogue.
    return found ? *found : std::string(key);
}

// A text found only in the fallback catalogue counts as a translation too.
bool TranslationCatalogue::hasTranslation(std::string_view key) const {
    return find(key) != nullptr;
}

}  // namespace engine
