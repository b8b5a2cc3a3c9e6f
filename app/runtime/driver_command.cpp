#include "app/runtime/driver_command.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace app {
namespace {

struct Syntax {
    std::string_view name;
    DriverCommand::Kind kind;
    int numbers;      // count of numeric arguments, all required
    bool takesText;   // the rest of the line after the numbers
    bool textRequired;
    bool integers;    // numbers must be whole (frame counts, steps, sizes)
};

constexpr std::array<Syntax, 17> kSyntax{{
    {"frames", DriverCommand::Kind::Frames, 1, false, false, true},
    {"wait", DriverCommand::Kind::Wait, 1, false, false, false},
    {"tap", DriverCommand::Kind::Tap, 2, false, false, false},
    {"down", DriverCommand::Kind::Down, 2, false, false, false},
    {"move", DriverCommand::Kind::Move, 2, false, false, false},
    {"up", DriverCommand::Kind::Up, 2, false, false, false},
    {"drag", DriverCommand::Kind::Drag, 5, false, false, false},
    {"pinch", DriverCommand::Kind::Pinch, 3, false, false, false},
    {"wheel", DriverCommand::Kind::Wheel, 3, false, false, false},
    {"text", DriverCommand::Kind::Text, 0, true, false, false},
    {"resize", DriverCommand::Kind::Resize, 2, false, false, true},
    {"open", DriverCommand::Kind::Open, 0, true, true, false},
    {"tap-node", DriverCommand::Kind::TapNode, 0, true, true, false},
    {"tap-country", DriverCommand::Kind::TapCountry, 0, true, true, false},
    {"dump", DriverCommand::Kind::Dump, 0, true, false, false},
    {"screenshot", DriverCommand::Kind::Screenshot, 0, true, true, false},
    {"quit", DriverCommand::Kind::Quit, 0, false, false, false},
}};

std::string_view trim(std::string_view s) {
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
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    const auto* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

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
            if (syntax.integers && (*number != std::floor(*number) || *number < 0)) {
                return {std::nullopt, std::string(name) + ": expected whole numbers"};
            }
            command.numbers.push_back(*number);
        }
        if (syntax.takesText) {
            // Typed text keeps its inner and trailing blanks after the one separating blank.
            if (syntax.kind == DriverCommand::Kind::Text) {
                command.text = std::string(rest.empty() ? rest : rest.substr(1));
            } else {
                command.text = std::string(trim(rest));
            }
            if (syntax.textRequired && command.text.empty()) {
                return {std::nullopt, std::string(name) + ": missing argument"};
            }
        } else if (!trim(rest).empty()) {
            return {std::nullopt, std::string(name) + ": unexpected argument"};
        }
        return {command, {}};
    }
    return {std::nullopt, "unknown command: " + std::string(name)};
}

}  // namespace app
