#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as exactly d, in the fixed or the scientific form, whichever
// is shorter (fixed on a tie): what std::to_chars writes. For finite values.
std::string shortestReal(double d);

// A whole token as a real number, as std::from_chars reads it, or nothing (also when it is out
// of range).
std::optional<double> readReal(std::string_view token);

// The same two through printf and strtod, which a standard library without to_chars and
// from_chars for double (libc++ 14, the browser build's) uses.
std::string shortestRealByPrintf(double d);
std::optional<double> readRealByStrtod(std::string_view token);

}  // namespace engine
