#include "engine/text/hyphenator.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include <hyphen.h>
#include <iconv.h>
#include <utf8proc.h>

#include "engine/core/log.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define ATLASTAP_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ATLASTAP_LEAK_CHECKED 1
#endif
#endif

#ifdef ATLASTAP_LEAK_CHECKED
// libhyphen's loader loses some of each pattern file's strings (a few hundred bytes a language,
// once, never more: hnj_hyphen_free does not reach them). The leak checker is told so, and
// still reports every other leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:hnj_hyphen_load\nleak:libhyphen.so\n";
}
#endif

namespace engine {

namespace {

// What a pattern file's 8-bit character set writes as each byte from 0x80 up.
bool readCharset(const char* charset, std::unordered_map<char32_t, char>& out) {
    iconv_t cd = iconv_open("UTF-32LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in = static_cast<char>(b);
        std::array<unsigned char, 4> cp{};
        char* inPtr = &in;
        std::size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(cp.data());
        std::size_t outLeft = cp.size();
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == 0) {
            const char32_t c = cp[0] | (cp[1] << 8) | (cp[2] << 16) | (char32_t(cp[3]) << 24);
            out.emplace(c, in);
        }
    }
    iconv_close(cd);
    return true;
}

}  // namespace

std::unique_ptr<Hyphenator> Hyphenator::fromFile(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        logWarn("text", "no hyphenation patterns at " + path);
        return nullptr;
    }
    std::unique_ptr<Hyphenator> h(new Hyphenator());
    try {
        std::packaged_task<Patterns()> task([path] { return load(path); });
        h->loading_ = task.get_future();
        std::thread(std::move(task)).detach();
    } catch (const std::system_error&) {
        // No threads (the browser build): the first word loads the file. (std::async with
        // either policy cannot stand in: where a thread cannot start, libc++ waits for it.)
        h->loading_ = std::async(std::launch::deferred, &Hyphenator::load, path);
    }
    return h;
}

Hyphenator::Patterns Hyphenator::load(const std::string& path) {
    Patterns p;
    p.dict = hnj_hyphen_load(path.c_str());
    if (!p.dict) {
        logWarn("text", path + " is not a hyphenation pattern file");
        return p;
    }
    p.utf8 = p.dict->utf8 != 0;
    if (!p.utf8 && !readCharset(p.dict->cset, p.bytes)) {
        logWarn("text", path + ": unknown character set " + std::string(p.dict->cset));
        hnj_hyphen_free(p.dict);
        p.dict = nullptr;
    }
    return p;
}

const Hyphenator::Patterns& Hyphenator::patterns() const {
    if (!loaded_) {
        patterns_ = loading_.get();
        loaded_ = true;
    }
    return patterns_;
}

Hyphenator::~Hyphenator() {
    if (patterns().dict) {
        hnj_hyphen_free(patterns_.dict);
    }
}

std::string Hyphenator::encode(std::u32string_view word) const {
    const Patterns& p = patterns();
    std::string out;
    for (const char32_t c : word) {
        const auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
        if (p.utf8) {
            std::array<utf8proc_uint8_t, 4> buf{};
            const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(lower), buf.data());
            if (n <= 0) {
                return {};
            }
            out.append(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(n));
        } else if (lower < 0x80) {
            out.push_back(static_cast<char>(lower));
        } else {
            const auto it = p.bytes.find(lower);
            if (it == p.bytes.end()) {
                return {};
            }
            out.push_back(it->second);
        }
    }
    return out;
}

std::vector<bool> Hyphenator::points(std::u32string_view word) const {
    std::vector<bool> after(word.size(), false);
    const std::string encoded = encode(word);
    if (!patterns().dict || encoded.empty() || word.size() < 4) {
        return after;
    }
    std::vector<char> hyphens(encoded.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    // Two letters at least on either side of a break, also beside a compound's parts.
    const int failed = hnj_hyphen_hyphenate3(patterns_.dict, encoded.data(), static_cast<int>(encoded.size()),
                                             hyphens.data(), nullptr, &rep, &pos, &cut, 2, 2, 2, 2);
    if (!failed) {
        // An odd mark after a letter allows a break there; the marks are one a byte, which for
        // UTF-8 patterns libhyphen has already turned into one a letter. A break that changes
        // the spelling (old German "ck" to "k-k") is not taken: the name stays as written.
        for (std::size_t i = 0; i + 1 < word.size(); ++i) {
            if ((hyphens[i] - '0') % 2 == 1 && !(rep && rep[i])) {
                after[i] = true;
            }
        }
    }
    if (rep) {
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            std::free(rep[i]);
        }
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    return after;
}

}  // namespace engine
