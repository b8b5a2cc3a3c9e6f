#include "engine/io/config_file_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/variant_key_index.hpp"

namespace engine {
namespace {

// Deeper nesting than any settings file needs; the limit keeps a hostile file from exhausting
// the stack.
constexpr int kMaxDepth = 64;

bool isBareKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

// Strings end up in JSON-backed values that refuse invalid UTF-8 when written out elsewhere,
// so a damaged string is rejected here, where the entry can still be skipped.
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

void appendQuoted(std::string& out, std::string_view s) {
    out.push_back('"');
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xf]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void appendReal(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
        return;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    out += text;
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

void appendValue(std::string& out, const Variant& v) {
    switch (variantKind(v)) {
        case VariantKind::Null:
            out += "null";
            break;
        case VariantKind::Bool:
            out += v.get<bool>() ? "true" : "false";
            break;
        case VariantKind::Int:
            out += v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                          : std::to_string(v.get<std::int64_t>());
            break;
        case VariantKind::Real:
            appendReal(out, v.get<double>());
            break;
        case VariantKind::String:
            appendQuoted(out, v.get_ref<const std::string&>());
            break;
        case VariantKind::Array: {
            if (v.empty()) {
                out += "[]";
                break;
            }
            out += "[ ";
            bool first = true;
            for (const auto& item : v) {
                if (!first)
                    out += ", ";
                first = false;
                appendValue(out, item);
            }
            out += " ]";
            break;
        }
        case VariantKind::Dictionary: {
            if (v.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            bool first = true;
            for (const auto& [key, item] : v.items()) {
                if (!first)
                    out += ",\n";
                first = false;
                appendQuoted(out, key);
                out += ": ";
                appendValue(out, item);
            }
            out += "\n}";
            break;
        }
    }
}

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t pos() const { return pos_; }
    int line() const { return line_; }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void advance() {
        if (!atEnd()) {
            if (text_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
    }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r'))
            advance();
    }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n'))
            advance();
    }
    void skipToNextLine() {
        while (!atEnd() && peek() != '\n')
            advance();
        advance();
    }
    // Only blanks or a comment may follow an entry on its line.
    bool restOfLineIsEmpty() {
        skipBlanks();
        if (atEnd() || peek() == '\n')
            return true;
        return peek() == ';' || peek() == '#';
    }

    // True when the line starting here looks like "[section]" or "key=": the points where the
    // reader can pick up again after a damaged entry.
    bool lineStartsEntry() const { return startsEntry(pos_); }
    bool startsEntry(std::size_t lineStart) const {
        std::size_t i = lineStart;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t'))
            ++i;
        if (i < text_.size() && text_[i] == '[')
            return true;
        const std::size_t keyStart = i;
        while (i < text_.size() && isBareKeyChar(text_[i]))
            ++i;
        if (i == keyStart)
            return false;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t'))
            ++i;
        return i < text_.size() && text_[i] == '=';
    }

    [[noreturn]] void fail(const std::string& what) const { throw ParseError(what); }

    // True after a dictionary that ended early at the start of a line holding a new entry of
    // the file (see resyncInDictionary): the rest of that line is the next entry, not junk.
    bool atLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }

    // Entries of dictionaries that were left out, while the dictionaries themselves were read.
    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }

    std::string readString() {
        std::string out = readRawString();
        if (!isValidUtf8(out))
            fail("string is not valid UTF-8");
        return out;
    }

    // A string as it stands, whether or not it is valid UTF-8.
    std::string readRawString() {
        advance();  // opening quote
        std::string out;
        bool closesLater = false;
        for (;;) {
            if (atEnd())
                fail("unterminated string");
            const char c = peek();
            if (c == '\n' && !closesLater) {
                // The reader stays at the line break, so that the damage costs this line alone.
                if (!closesBeforeNextEntry())
                    fail("string not closed on its line");
                closesLater = true;
            }
            advance();
            if (c == '"')
                break;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (atEnd())
                fail("unterminated string");
            const char e = peek();
            advance();
            switch (e) {
                case 'n':
                    out.push_back('\n');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'u':
                    appendUtf8(out, readUnicodeEscape());
                    break;
                // \" \\ \/ and any other escaped character stand for themselves.
                default:
                    out.push_back(e);
                    break;
            }
        }
        return out;
    }

    Variant readValue(int depth) {
        if (depth > kMaxDepth)
            fail("values nested too deeply");
        skipSpace();
        if (atEnd())
            fail("value missing");
        const char c = peek();
        if (c == '"')
            return readString();
        if (c == '[')
            return readArray(depth);
        if (c == '{')
            return readDictionary(depth);
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))
            return readNumber();
        const std::string word = readWord();
        if (word == "true")
            return true;
        if (word == "false")
            return false;
        if (word == "null")
            return nullptr;
        if (word == "inf")
            return HUGE_VAL;
        if (word == "nan")
            return std::nan("");
        fail(word.empty() ? std::string("unexpected character '") + c + "'"
                          : "unknown value '" + word + "'");
    }

  private:
    // At a raw line break inside a string. Older builds wrote line breaks in strings as they
    // are, so one is taken when the string closes before any line that starts an entry of the
    // file and its closing quote ends a value; anything else is a string that lost its
    // closing quote, which must not swallow the lines after it. The search stops at the
    // closing quote found, where the next string can start at the earliest, so the reader
    // stays linear however many damaged strings a file holds.
    bool closesBeforeNextEntry() const {
        for (std::size_t i = pos_; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '\\') {
                ++i;
            } else if (c == '\n') {
                if (startsEntry(i + 1))
                    return false;
            } else if (c == '"') {
                std::size_t j = i + 1;
                while (j < text_.size() && (text_[j] == ' ' || text_[j] == '\t' || text_[j] == '\r'))
                    ++j;
                return j == text_.size() ||
                       std::string_view(",]}:\n;#").find(text_[j]) != std::string_view::npos;
            }
        }
        return false;
    }

    std::uint32_t readHex4() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = peek();
            int d = -1;
            if (h >= '0' && h <= '9')
                d = h - '0';
            if (h >= 'a' && h <= 'f')
                d = h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                d = h - 'A' + 10;
            if (d < 0)
                fail("bad \\u escape");
            advance();
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return v;
    }

    std::uint32_t readUnicodeEscape() {
        std::uint32_t cp = readHex4();
        if (cp >= 0xd800 && cp <= 0xdbff) {
            if (peek() != '\\')
                fail("lone surrogate in \\u escape");
            advance();
            if (peek() != 'u')
                fail("lone surrogate in \\u escape");
            advance();
            const std::uint32_t low = readHex4();
            if (low < 0xdc00 || low > 0xdfff)
                fail("lone surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
        } else if (cp >= 0xdc00 && cp <= 0xdfff) {
            fail("lone surrogate in \\u escape");
        }
        return cp;
    }

    std::string readWord() {
        std::string word;
        while (!atEnd() && ((peek() >= 'a' && peek() <= 'z') || (peek() >= 'A' && peek() <= 'Z'))) {
            word.push_back(peek());
            advance();
        }
        return word;
    }

    Variant readNumber() {
        const std::size_t start = pos_;
        if (peek() == '-' || peek() == '+')
            advance();
        if (peek() == 'i') {
            const std::string word = readWord();
            if (word != "inf")
                fail("unknown value '" + word + "'");
            return text_[start] == '-' ? -HUGE_VAL : HUGE_VAL;
        }
        bool real = false;
        while (!atEnd()) {
            const char c = peek();
            if (c >= '0' && c <= '9') {
                advance();
            } else if (c == '.' || c == 'e' || c == 'E') {
                real = true;
                advance();
                if ((c == 'e' || c == 'E') && (peek() == '-' || peek() == '+'))
                    advance();
            } else {
                break;
            }
        }
        std::string_view token = text_.substr(start, pos_ - start);
        if (!token.empty() && token.front() == '+')
            token.remove_prefix(1);
        const char* first = token.data();
        const char* last = token.data() + token.size();
        if (!real) {
            std::int64_t i = 0;
            const auto r = std::from_chars(first, last, i);
            if (r.ec == std::errc() && r.ptr == last)
                return i;
            if (r.ec != std::errc::result_out_of_range)
                fail("bad number");
            // Too big for an integer: keep its magnitude as a real rather than lose the entry.
        }
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        if (r.ec != std::errc() || r.ptr != last)
            fail("bad number '" + std::string(token) + "'");
        return d;
    }

    Variant readArray(int depth) {
        advance();  // [
        Variant out = Variant::array();
        skipSpace();
        if (peek() == ']') {
            advance();
            return out;
        }
        for (;;) {
            out.push_back(readValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                advance();
                skipSpace();
                if (peek() == ']') {
                    advance();
                    return out;
                }
                continue;
            }
            if (peek() == ']') {
                advance();
                return out;
            }
            fail("expected ',' or ']' in array");
        }
    }

    // A dictionary is read entry by entry: a damaged entry costs only itself, so one spoilt
    // level result never takes the player's other results with it.
    Variant readDictionary(int depth) {
        advance();  // {
        Variant out = Variant::object();
        VariantKeyIndex keys;
        skipSpace();
        if (peek() == '}') {
            advance();
            return out;
        }
        for (;;) {
            skipSpace();
            const std::size_t entryPos = pos_;
            const int entryLine = line_;
            try {
                if (readDictionaryEntry(out, keys, depth)) {
                    markReached();
                    return out;
                }
                continue;
            } catch (const ParseError& e) {
                problems_.push_back("line " + std::to_string(entryLine) + ": " + e.what() +
                                    "; dictionary entry left out");
            }
            switch (resyncInDictionary(entryPos, entryLine)) {
                case Resync::NextEntry:
                    continue;
                case Resync::Closed:
                case Resync::EndedEarly:
                    return out;
            }
        }
    }

    // One "key": value and what follows it; true when that was the closing '}'.
    bool readDictionaryEntry(Variant& out, VariantKeyIndex& keys, int depth) {
        if (peek() != '"')
            fail("dictionary key must be a string");
        const int keyLine = line_;
        std::string key = readRawString();
        skipSpace();
        if (peek() != ':')
            fail("expected ':' after dictionary key");
        advance();
        Variant value = readValue(depth + 1);
        if (isValidUtf8(key)) {
            keys.slot(out, std::move(key)) = std::move(value);
        } else {
            problems_.push_back("line " + std::to_string(keyLine) +
                                ": dictionary key is not valid UTF-8; entry left out");
        }
        skipSpace();
        if (peek() == ',') {
            advance();
            skipSpace();
            if (peek() == '}') {
                advance();
                return true;
            }
            return false;
        }
        if (peek() == '}') {
            advance();
            return true;
        }
        fail("expected ',' or '}' in dictionary");
    }

    enum class Resync { NextEntry, Closed, EndedEarly };

    // After a damaged entry: on to the next line that starts an entry of this dictionary (a
    // quote) or closes it, as the writer puts each entry on a line of its own. The search starts
    // on the line after the damaged entry's first one, whatever the damage swallowed (a missing
    // quote runs on into the next lines), and steps over the lines of a dictionary that entry
    // opened, so that entries of its own are not taken for entries of this one. A line that
    // starts an entry of the file itself ends the dictionary there.
    Resync resyncInDictionary(std::size_t entryPos, int entryLine) {
        int nested = 0;
        pos_ = entryPos;
        line_ = entryLine;
        if (text_.find('\n', entryPos) < reached_) {
            // Never back over text that a dictionary or a search has already dealt with: each
            // level of nesting going over it again would cost time growing exponentially.
            pos_ = reached_;
            line_ = reachedLine_;
            if (!atLineStart())
                skipToNextLine();
        } else {
            nested = lineEndsWithOpenBrace() ? 1 : 0;
            skipToNextLine();
        }
        for (;;) {
            if (atEnd()) {
                markReached();
                fail("dictionary not closed");
            }
            if (lineStartsEntry()) {
                problems_.push_back("line " + std::to_string(line_) +
                                    ": dictionary not closed before the next entry");
                markReached();
                return Resync::EndedEarly;
            }
            skipBlanks();
            if (nested == 0 && peek() == '"') {
                markReached();
                return Resync::NextEntry;
            }
            if (peek() == '}') {
                if (nested == 0) {
                    advance();
                    markReached();
                    return Resync::Closed;
                }
                --nested;
            }
            if (lineEndsWithOpenBrace())
                ++nested;
            skipToNextLine();
        }
    }

    void markReached() {
        if (pos_ > reached_) {
            reached_ = pos_;
            reachedLine_ = line_;
        }
    }

    bool lineEndsWithOpenBrace() const {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        const std::string_view rest = text_.substr(pos_, end - pos_);
        const auto last = rest.find_last_not_of(" \t\r");
        return last != std::string_view::npos && rest[last] == '{';
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<std::string> problems_;
    // The furthest point a dictionary's end or a search after damage has reached.
    std::size_t reached_ = 0;
    int reachedLine_ = 1;
};

std::string readKey(Reader& r) {
    if (r.peek() == '"')
        return r.readString();
    std::string key;
    while (!r.atEnd() && isBareKeyChar(r.peek())) {
        key.push_back(r.peek());
        r.advance();
    }
    if (key.empty())
        r.fail("expected a section, a key or a blank line");
    return key;
}

}  // namespace

std::string ConfigFileText::formatValue(const Variant& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

std::string ConfigFileText::format(const Variant& sections) {
    std::string out;
    bool first = true;
    for (const auto& [name, keys] : sections.items()) {
        if (!first)
            out += "\n";
        first = false;
        out += "[" + name + "]\n\n";
        for (const auto& [key, value] : keys.items()) {
            const bool bare = !key.empty() && std::all_of(key.begin(), key.end(),
                                                          [](char c) { return isBareKeyChar(c); });
            if (bare) {
                out += key;
            } else {
                appendQuoted(out, key);
            }
            out += "=";
            appendValue(out, value);
            out += "\n";
        }
    }
    return out;
}

ConfigFileText::Parsed ConfigFileText::parse(std::string_view text) {
    // Some editors put a byte-order mark before the first section.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Parsed result;
    Reader r(text);
    std::string section;
    VariantKeyIndex sectionIndex;
    std::unordered_map<std::string, VariantKeyIndex> keyIndex;
    auto openSection = [&]() -> Variant& {
        Variant& s = sectionIndex.slot(result.sections, section);
        if (!s.is_object())
            s = Variant::object();
        return s;
    };
    while (!r.atEnd()) {
        r.skipBlanks();
        const char c = r.peek();
        if (c == '\n' || c == ';' || c == '#' || r.atEnd()) {
            r.skipToNextLine();
            continue;
        }
        const int line = r.line();
        std::string key;
        auto where = [&] {
            std::string w = "line " + std::to_string(line);
            if (!key.empty())
                w += " (key \"" + key + "\" in [" + section + "])";
            return w;
        };
        try {
            if (c == '[') {
                r.advance();
                std::string name;
                while (!r.atEnd() && r.peek() != ']' && r.peek() != '\n') {
                    name.push_back(r.peek());
                    r.advance();
                }
                if (r.peek() != ']')
                    r.fail("section name without ']'");
                r.advance();
                if (!r.restOfLineIsEmpty())
                    r.fail("text after the section name");
                section = std::move(name);
                openSection();
                r.skipToNextLine();
                continue;
            }
            key = readKey(r);
            r.skipBlanks();
            if (r.peek() != '=')
                r.fail("expected '=' after the key");
            r.advance();
            Variant value = r.readValue(0);
            const bool endedEarly = r.atLineStart();
            if (!endedEarly && !r.restOfLineIsEmpty())
                r.fail("text after the value");
            // Keys above the first section belong to the unnamed section, as they were read.
            keyIndex[section].slot(openSection(), key) = std::move(value);
            for (std::string& problem : r.takeProblems())
                result.problems.push_back(where() + ": " + problem);
            if (!endedEarly)
                r.skipToNextLine();
        } catch (const ParseError& e) {
            for (std::string& problem : r.takeProblems())
                result.problems.push_back(where() + ": " + problem);
            result.problems.push_back(where() + ": " + e.what() + "; entry skipped");
            // Pick up again at the next line that starts an entry.
            r.skipToNextLine();
            while (!r.atEnd() && !r.lineStartsEntry())
                r.skipToNextLine();
        }
    }
    return result;
}

std::optional<Variant> ConfigFileText::parseValue(std::string_view text, std::string& why) {
    Reader r(text);
    try {
        Variant v = r.readValue(0);
        r.skipSpace();
        if (!r.atEnd())
            r.fail("text after the value");
        return v;
    } catch (const ParseError& e) {
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
