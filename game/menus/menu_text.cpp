/*
 * Turns numbers and names into the strings that menus show. The number functions first round or
 * cut to whole units and then format them. The case functions decode UTF-8 to code points, map
 * these and encode them again, so letters outside ASCII change case as well.
 */
#include "game/menus/menu_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <utf8proc.h>

namespace game::menus::text {
namespace {

std::vector<utf8proc_int32_t> decode(std::string_view s) {
    std::vector<utf8proc_int32_t> out;
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        // Gives the number of bytes read, or a negative error code. The check below turns an error
        // into a step of one byte, so the loop still reaches its end.
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
        if (n <= 0) {
            // A broken byte stands for itself as U+FFFD rather than ending the text.
            c = 0xFFFD;
            n = 1;
        }
        out.push_back(c);
        p += n;
        left -= n;
    }
    return out;
}

void append(std::string& out, utf8proc_int32_t c) {
    // Four bytes hold the longest UTF-8 form. The encoder writes no terminating zero, so the
    // append goes by n.
    utf8proc_uint8_t buf[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(c, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace

std::string progressText(double sumOfBests) {
    // A sum of 67 gives 55.83, with the half added 56.33, cut to 56 tenths: "5.6 %". Whole tenths
    // also let the test below drop a zero decimal.
    const double tenths = std::floor(sumOfBests / 12.0 * 10.0 + 0.5);
    const long long t = static_cast<long long>(tenths);
    std::string out = std::to_string(t / 10);
    if (t % 10 != 0)
        out += "." + std::to_string(t % 10);
    return out + " %";
}

std::string calcTime(std::int64_t t) {
    // 65432 ms gives 1, 5 and 4, hence "1:05.4"; a full hour starts again at "0:00.0".
    const std::int64_t minutes = (t / 60000) % 60;
    const std::int64_t seconds = (t / 1000) % 60;
    const std::int64_t tenths = (t / 100) % 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%01d:%02d.%d", static_cast<int>(minutes),
                  static_cast<int>(seconds), static_cast<int>(tenths));
    return buf;
}

std::string clockTime(std::int64_t t) {
    // A negative time counts as 0. 65999 ms is cut to 65 seconds and shows as "1:05".
    const std::int64_t seconds = std::max<std::int64_t>(0, t) / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02d", static_cast<long long>(seconds / 60),
                  static_cast<int>(seconds % 60));
    return buf;
}

std::string firstLetterCase(std::string_view textIn) {
    const std::vector<utf8proc_int32_t> chars = decode(textIn);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        append(out, i == 0 ? utf8proc_toupper(chars[i]) : chars[i]);
    }
    return out;
}

std::string upperCase(std::string_view textIn) {
    std::string out;
    for (utf8proc_int32_t c : decode(textIn))
        append(out, utf8proc_toupper(c));
    return out;
}

std::string labelled(std::string_view label, std::string_view value, std::string_view locale) {
    // Without an underscore, find gives npos and substr keeps the whole code, so "ja" and "ja_JP"
    // both yield "ja".
    const std::string_view language = locale.substr(0, locale.find('_'));
    const bool fullWidth = language == "zh" || language == "ja";
    std::string out(label);
    out += fullWidth ? "\uFF1A" : ": ";
    out += value;
    return out;
}

std::string ongoing(std::string_view textIn) {
    return std::string(textIn) + "\u2026";
}

}  // namespace game::menus::text
