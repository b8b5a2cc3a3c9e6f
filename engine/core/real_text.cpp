#include "engine/core/real_text.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string shortestReal(double d) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, static_cast<std::size_t>(res.ptr - buf));
#else
    return shortestRealByPrintf(d);
#endif
}

std::optional<double> readReal(std::string_view token) {
#if defined(__cpp_lib_to_chars)
    double d = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), d);
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        return std::nullopt;
    return d;
#else
    return readRealByStrtod(token);
#endif
}

// printf's correctly rounded digits, as few as read back exactly, placed as to_chars would.
std::string shortestRealByPrintf(double d) {
    char sci[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, d);
        if (std::strtod(sci, nullptr) == d)
            break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", precision - 1, d);
    // sci is [-]D[.DDD]e(+|-)XX: its digits and exponent give the fixed form too.
    std::string_view s(sci);
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const std::size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    std::string fixed = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent >= n - 1) {
        // A whole number is written with all its digits, as exact as printf's "%.0f", not the
        // shortest ones padded with zeros (1e17 + 48 is "100000000000000048"): the same length.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", d);
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return fixed.size() <= std::strlen(sci) ? fixed : std::string(sci);
}

// strtod in the "C" locale of the game reads the same form; the forms it takes beyond it (a
// leading plus, hex, "inf", blanks) are refused before.
std::optional<double> readRealByStrtod(std::string_view token) {
    if (token.empty() || token.front() == '+' ||
        token.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
        return std::nullopt;
    const std::string text(token);
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE)
        return std::nullopt;
    return d;
}

}  // namespace engine
