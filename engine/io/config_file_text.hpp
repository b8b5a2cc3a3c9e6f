#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"

namespace engine {

// The plain text inside a settings file:
//
//   [settings]
//
//   lang="de"
//   mapStyle=[ "#ebd497", "#bbcfd7", 1 ]
//
//   [player]
//
//   scoreDict={
//   "Europe": {
//   "countryNameeasy": 83.0
//   }
//   }
//
// Reals always carry a decimal point or an exponent, so that 83.0 reads back as a real and not
// as the integer 83. The reader takes any white space between tokens and keeps the order of
// sections and keys. The writer never puts a raw line break in a string; the reader takes one
// (older builds wrote them) only in a string that closes before the next line starting an
// entry, so a string that lost its closing quote ends, damaged, at its own line.
class ConfigFileText {
  public:
    // `sections` is a dictionary of section name -> dictionary of key -> value.
    static std::string format(const Variant& sections);
    static std::string formatValue(const Variant& value);

    struct Parsed {
        Variant sections = Variant::object();
        // One line per entry that could not be read; such an entry is left out and the reader
        // carries on with the next one, so one damaged value never costs the rest of the file.
        std::vector<std::string> problems;
    };
    static Parsed parse(std::string_view text);
    // One value on its own; empty, with the reason in `why`, when it is not a whole value.
    static std::optional<Variant> parseValue(std::string_view text, std::string& why);
};

}  // namespace engine
