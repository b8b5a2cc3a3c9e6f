/*
 * Turns one script line into a DriverCommand, or into a message that says what is wrong with it.
 * The table kSyntax decides: parseDriverLine looks up the first word, reads the numbers its entry
 * calls for and checks their ranges, then takes the rest as text or insists that nothing is left.
 * Nothing here touches the game. Whoever runs the command can index its numbers and narrow them to
 * int because of the checks made here.
 */
#include "app/runtime/driver_command.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/real_text.hpp"

namespace app {
namespace {

using C = DriverCommand;

// Both ends of the range are allowed values.
struct Arg {
    double lo;
    double hi;
    bool whole;  // frame counts, steps and sizes
};
constexpr Arg kXY{-C::kMaxCoordinate, C::kMaxCoordinate, false};
constexpr Arg kFrameCount{0, C::kMaxFrames, true};
// The same limit as for frames, given in seconds at 60 frames each, so that wait cannot ask for
// more than frames can.
constexpr Arg kSeconds{0, C::kMaxFrames / 60.0, false};
constexpr Arg kSteps{0, C::kMaxSteps, true};
constexpr Arg kWheel{-C::kMaxWheelSteps, C::kMaxWheelSteps, false};
constexpr Arg kSide{1, C::kMaxWindowSide, true};

struct Syntax {
    std::string_view name;
    DriverCommand::Kind kind;
    std::array<Arg, 5> args;  // the first `numbers` are used, all required
    int numbers;
    bool takesText;  // the rest of the line after the numbers
    bool textRequired;
};

using K = DriverCommand::Kind;
// Argument slots beyond the count are zero and never read. A new command needs a larger array
// size, a row here and a case in Driver::execute. The third number of pinch is a change of
// distance, and its range includes negative values, which close the fingers.
constexpr std::array<Syntax, 18> kSyntax{{
    {"frames", K::Frames, {kFrameCount}, 1, false, false},
    {"wait", K::Wait, {kSeconds}, 1, false, false},
    {"tap", K::Tap, {kXY, kXY}, 2, false, false},
    {"down", K::Down, {kXY, kXY}, 2, false, false},
    {"move", K::Move, {kXY, kXY}, 2, false, false},
    {"up", K::Up, {kXY, kXY}, 2, false, false},
    {"drag", K::Drag, {kXY, kXY, kXY, kXY, kSteps}, 5, false, false},
    {"pinch", K::Pinch, {kXY, kXY, kXY}, 3, false, false},
    {"wheel", K::Wheel, {kXY, kXY, kWheel}, 3, false, false},
    {"text", K::Text, {}, 0, true, false},
    {"key", K::Key, {}, 0, true, true},
    {"resize", K::Resize, {kSide, kSide}, 2, false, false},
    {"open", K::Open, {}, 0, true, true},
    {"tap-node", K::TapNode, {}, 0, true, true},
    {"tap-country", K::TapCountry, {}, 0, true, true},
    {"dump", K::Dump, {}, 0, true, false},
    {"screenshot", K::Screenshot, {}, 0, true, true},
    {"quit", K::Quit, {}, 0, false, false},
}};

// Whole bounds are printed without decimals: 1.0 becomes "1", but 0.5 becomes "0.500000".
std::string formatBound(double v) {
    const double r = std::round(v);
    return r == v ? std::to_string(static_cast<long long>(r)) : std::to_string(v);
}

std::string_view trim(std::string_view s) {
    // Counting \r as a blank lets a script with CRLF line ends parse like any other.
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Splits off the first word; `rest` keeps everything after the separating blanks.
std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    const auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // rest still begins with the blank that ended the word; the text command relies on that when
    // it drops exactly one character.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::optional<double> parseNumber(std::string_view word) {
    const std::optional<double> value = engine::readReal(word);
    // A NaN has to be refused here, because it is neither below lo nor above hi and would pass the
    // range check of an argument that need not be whole.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

// Strips the modifiers in any order, then matches what is left exactly, case included:
// "Ctrl+Shift+Tab" is known, "enter" is not. A bare "Shift+" leaves an empty name and fails.
std::optional<engine::KeyEvent> keyFromName(std::string_view name) {
    using Key = engine::KeyEvent::Key;
    engine::KeyEvent e;
    for (;;) {
        if (name.starts_with("Shift+")) {
            e.shift = true;
            name.remove_prefix(6);
        } else if (name.starts_with("Ctrl+")) {
            e.ctrl = true;
            name.remove_prefix(5);
        } else {
            break;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= '0' && c <= '9') {
            e.key = Key::Digit;
            e.character = c;
            return e;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            e.key = Key::Letter;
            // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves small letters alone. A
            // capital does not imply Shift: "A" gives the same event as "a".
            e.character = static_cast<char>(c | 0x20);
            return e;
        }
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, Key>, 14> kNamed{{
        {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
        {"Space", Key::Space}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Home", Key::Home}, {"End", Key::End}, {"Up", Key::Up}, {"Down", Key::Down},
        {"Left", Key::Left}, {"Right", Key::Right}, {"Plus", Key::Plus}, {"Minus", Key::Minus},
    }};
    for (const auto& [n, key] : kNamed) {
        if (n == name) {
            e.key = key;
            return e;
        }
    }
    return std::nullopt;
}

DriverParseResult parseDriverLine(std::string_view line) {
    std::string_view rest = trim(line);
    if (rest.empty() || rest.front() == '#') return {};
    const std::string_view name = nextWord(rest);
    for (const Syntax& syntax : kSyntax) {
        if (syntax.name != name) continue;
        DriverCommand command;
        command.kind = syntax.kind;
        for (int i = 0; i < syntax.numbers; ++i) {
            const std::string_view word = nextWord(rest);
            const auto number = parseNumber(word);
            if (!number) {
                return {std::nullopt, std::string(name) + ": expected " +
                                          std::to_string(syntax.numbers) + " numbers"};
            }
            const Arg& arg = syntax.args[static_cast<std::size_t>(i)];
            // For "resize 0 600" the first side is below 1, so the message reads "resize: argument
            // 1 must be a whole number from 1 to" and the limit.
            if ((arg.whole && *number != std::floor(*number)) || *number < arg.lo ||
                *number > arg.hi) {
                return {std::nullopt, std::string(name) + ": argument " + std::to_string(i + 1) +
                                          " must be a" + (arg.whole ? " whole" : "") +
                                          " number from " + formatBound(arg.lo) + " to " +
                                          formatBound(arg.hi)};
            }
            command.numbers.push_back(*number);
        }
        if (syntax.takesText) {
            // Typed text keeps its inner and trailing blanks after the one separating blank.
            if (syntax.kind == DriverCommand::Kind::Text) {
                // Only the blank that ended the command word is dropped: with two blanks before
                // "hi" the text is " hi". A bare "text" gives an empty text, which the table
                // allows.
                command.text = std::string(rest.empty() ? rest : rest.substr(1));
            } else {
                command.text = std::string(trim(rest));
            }
            if (syntax.textRequired && command.text.empty()) {
                return {std::nullopt, std::string(name) + ": missing argument"};
            }
            if (syntax.kind == DriverCommand::Kind::Key) {
                const auto key = keyFromName(command.text);
                if (!key) return {std::nullopt, "key: unknown key " + command.text};
                command.key = *key;
            }
        } else if (!trim(rest).empty()) {
            return {std::nullopt, std::string(name) + ": unexpected argument"};
        }
        return {command, {}};
    }
    return {std::nullopt, "unknown command: " + std::string(name)};
}

}  // namespace app
