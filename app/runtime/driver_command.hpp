#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a driver script, parsed. Numbers stay in `numbers`; the free text of the commands
// that take one (a country key, a path, a screen or file name, typed text) is `text`, the rest
// of the line, since country keys and typed text contain spaces.
struct DriverCommand {
    enum class Kind {
        Frames, Wait, Tap, Down, Move, Up, Drag, Pinch, Wheel, Text, Resize, Open, TapNode,
        TapCountry, Dump, Screenshot, Quit
    };
    Kind kind = Kind::Quit;
    std::vector<double> numbers;
    std::string text;
};

struct DriverParseResult {
    std::optional<DriverCommand> command;  // empty for a blank line or a comment
    std::string error;                     // set when the line is not a valid command
};

// Parses one line. Blank lines and lines starting with '#' are no command.
DriverParseResult parseDriverLine(std::string_view line);

}  // namespace app
