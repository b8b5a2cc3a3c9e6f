#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_event.hpp"

namespace app {

// One line of a driver script, parsed. Numbers stay in `numbers`; the free text of the commands
// that take one (a country key, a path, a screen or file name, typed text) is `text`, the rest
// of the line, since country keys and typed text contain spaces.
struct DriverCommand {
    // Bounds of the arguments, so that no command can overflow a conversion, hang the driver or
    // ask the window system for a window it cannot make.
    static constexpr int kMaxWindowSide = 16384;  // also the bound of --size
    static constexpr int kMaxFrames = 100000;     // about 28 minutes of game time
    static constexpr int kMaxSteps = 1000;        // drag steps
    static constexpr int kMaxWheelSteps = 100;
    static constexpr double kMaxCoordinate = 100000.0;  // window pixels, either side of 0

    enum class Kind {
        Frames, Wait, Tap, Down, Move, Up, Drag, Pinch, Wheel, Text, Key, Resize, Open, TapNode,
        TapCountry, Dump, Screenshot, Quit
    };
    Kind kind = Kind::Quit;
    std::vector<double> numbers;
    std::string text;
    // For Key: the key that the name says, pressed and released.
    engine::KeyEvent key;
};

struct DriverParseResult {
    std::optional<DriverCommand> command;  // empty for a blank line or a comment
    std::string error;                     // set when the line is not a valid command
};

// A key by the name the driver's `key` command takes: Enter, Escape, Tab, Space, Backspace,
// Delete, Home, End, Up, Down, Left, Right, Plus, Minus, a digit 0 to 9 or a letter a to z, with
// "Shift+" or "Ctrl+" before it (Shift+Tab). Empty for any other name.
std::optional<engine::KeyEvent> keyFromName(std::string_view name);

// Parses one line. Blank lines and lines starting with '#' are no command.
DriverParseResult parseDriverLine(std::string_view line);

}  // namespace app
