#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/real_text.hpp"

namespace {

using engine::readRealByStrtod;
using engine::shortestRealByPrintf;

std::string toChars(double d) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, static_cast<std::size_t>(res.ptr - buf));
}

// The settings file must read the same on every build: the printf form of a standard library
// without to_chars for double writes what to_chars writes, the fixed and scientific choice too.
TEST(RealText, PrintfFormWritesWhatToCharsWrites) {
    const double values[] = {0.0,    -0.0,   1.0,      -1.5,    0.1,       1e-4,     1e-5,
                             0.0001234, 123456789.0, 1e16, 1e20, 12345678901234567890.0,
                             1e21,   -2.5e-8, 3.14159,  1e300,   4.9e-324,  2.2250738585072014e-308,
                             1.7976931348623157e308, 100.0, 1500.25, 65.0, -20.0, 0.3};
    for (const double d : values)
        EXPECT_EQ(shortestRealByPrintf(d), toChars(d)) << toChars(d);
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(random());
        if (std::isfinite(d))
            ASSERT_EQ(shortestRealByPrintf(d), toChars(d));
    }
    std::uniform_real_distribution<double> settings(-1000.0, 1000.0);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::round(settings(random) * 1000.0) / 1000.0;
        ASSERT_EQ(shortestRealByPrintf(d), toChars(d));
    }
}

// Infinities and "nan" are left out: the readers take them as words of their own, or refuse
// them, before a number is read.
TEST(RealText, StrtodFormReadsWhatFromCharsReads) {
    const char* tokens[] = {"0",    "-0",   "1.5",   ".5",   "5.",   "1e3",  "1E-3", "-2.5e+8",
                            "+1",   "1e",   "e5",    "--1",  "1.2.3", "0x1p3",
                            " 1",   "1 ",   "1e999", "",     "-",     "1e-400", "123456789012345678901"};
    for (const char* token : tokens) {
        const std::string_view text(token);
        double expected = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool accepted = r.ec == std::errc() && r.ptr == text.data() + text.size();
        const auto got = readRealByStrtod(text);
        ASSERT_EQ(got.has_value(), accepted) << "'" << token << "'";
        if (accepted)
            EXPECT_EQ(*got, expected) << token;
    }
}

}  // namespace
