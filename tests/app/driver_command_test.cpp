/*
 * Table tests for parseDriverLine, which turns one line of text into a command or an error. A
 * result has one of three forms: a command with an empty error, no command with a message, or
 * neither, for blank lines and comments. The error text alone tells the last two apart, so the
 * tests check both fields.
 */
#include "app/runtime/driver_command.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = DriverCommand::Kind;

// One line and its expected parse. Numeric arguments are in numbers in the order written; a name,
// path or typed text is in text, and whichever of the two a command does not use stays empty.
struct Case {
    const char* line;
    Kind kind;
    std::vector<double> numbers;
    const char* text;
};

TEST(DriverCommand, ParsesEveryCommand) {
    // Blanks around a numeric command do not count, but in a text argument just the one blank
    // after the command word is dropped: "text  Saint Lucia" has two, and the second stays as the
    // first character of the text.
    const Case cases[] = {
        {"frames 30", Kind::Frames, {30}, ""},
        {"wait 1.25", Kind::Wait, {1.25}, ""},
        {"tap 10 20.5", Kind::Tap, {10, 20.5}, ""},
        {"  down 1 2  ", Kind::Down, {1, 2}, ""},
        {"drag 0 0 100 50 8", Kind::Drag, {0, 0, 100, 50, 8}, ""},
        {"pinch 270 480 -80", Kind::Pinch, {270, 480, -80}, ""},
        {"wheel 5 5 -3", Kind::Wheel, {5, 5, -3}, ""},
        {"resize 1080 1920", Kind::Resize, {1080, 1920}, ""},
        // The bounds themselves are accepted.
        {"resize 16384 1", Kind::Resize, {16384, 1}, ""},
        {"frames 100000", Kind::Frames, {100000}, ""},
        {"wheel 0 0 -100", Kind::Wheel, {0, 0, -100}, ""},
        {"drag -100000 0 100000 0 1000", Kind::Drag, {-100000, 0, 100000, 0, 1000}, ""},
        // Keys, paths and typed text keep their inner blanks.
        {"tap-country United States", Kind::TapCountry, {}, "United States"},
        {"text  Saint Lucia", Kind::Text, {}, " Saint Lucia"},
        {"tap-node UI/Scene/Button Back", Kind::TapNode, {}, "UI/Scene/Button Back"},
        {"open mainMenu", Kind::Open, {}, "mainMenu"},
        {"dump", Kind::Dump, {}, ""},
        {"dump UI/Scene", Kind::Dump, {}, "UI/Scene"},
        {"screenshot /tmp/a b.png", Kind::Screenshot, {}, "/tmp/a b.png"},
        {"quit", Kind::Quit, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DriverParseResult r = parseDriverLine(c.line);
        ASSERT_TRUE(r.error.empty()) << r.error;
        // This must be an ASSERT, since the checks below dereference the optional. A failure here
        // also ends the loop, so later rows are not tried.
        ASSERT_TRUE(r.command.has_value());
        EXPECT_EQ(r.command->kind, c.kind);
        EXPECT_EQ(r.command->numbers, c.numbers);
        EXPECT_EQ(r.command->text, c.text);
    }
}

TEST(DriverCommand, RejectsMalformedLines) {
    // Covers missing, surplus, negative, fractional and non-numeric arguments, an unknown command
    // and text after quit. Common conversions such as strtod accept "nan" and "inf", so those two
    // need a refusal of their own.
    for (const char* line : {"frames", "frames -1", "frames 2.5", "frames ten", "tap 1",
                             "tap 1 2 3", "resize 10", "open", "tap-country", "screenshot",
                             "quit now", "teleport 1 2", "wait nan", "wait inf"}) {
        SCOPED_TRACE(line);
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_FALSE(r.error.empty());
    }
}

// Numbers that would overflow a conversion, hang the driver or ask for an impossible window.
TEST(DriverCommand, NumbersOutOfRangeAreAnError) {
    // Some values lie one step past a bound that ParsesEveryCommand accepts: 100001 frames against
    // 100000, 1001 as drag's fifth number against 1000, a width of 16385 against 16384. That fifth
    // number as 2.5 is in range but not whole, and it must give the same kind of message.
    for (const char* line :
         {"frames 3000000000", "frames 1e20", "frames 100001", "wait 5e9", "wait -1",
          "wheel 1 1 1e18", "wheel 1 1 100000", "drag 0 0 1 1 1e12", "drag 0 0 1 1 1001",
          "drag 0 0 1 1 2.5", "resize 40000 40000", "resize 16385 10", "resize 0 10", "tap 1e300 0",
          "move 0 -1e6", "pinch 0 0 1e9"}) {
        SCOPED_TRACE(line);
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        // Looks just for the word " from ", so the refusal must be worded as a range while the
        // rest of the message may change.
        EXPECT_NE(r.error.find(" from "), std::string::npos) << r.error;
    }
}

TEST(DriverCommand, KeyNamesAndTheirKeys) {
    using Key = engine::KeyEvent::Key;
    struct KeyCase {
        const char* line;
        Key key;
        char character;
        bool shift;
    };
    // A named key has character 0. Digits and letters share one Key value each and are told apart
    // by character, which stays lower case: "Shift+Q" gives 'q' with shift set.
    const KeyCase cases[] = {
        {"key Enter", Key::Enter, 0, false},      {"key Escape", Key::Escape, 0, false},
        {"key Shift+Tab", Key::Tab, 0, true},     {"key Backspace", Key::Backspace, 0, false},
        {"key Up", Key::Up, 0, false},            {"key Right", Key::Right, 0, false},
        {"key Plus", Key::Plus, 0, false},        {"key Minus", Key::Minus, 0, false},
        {"key 6", Key::Digit, '6', false},        {"key q", Key::Letter, 'q', false},
        {"key Shift+Q", Key::Letter, 'q', true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.line);
        const DriverParseResult r = parseDriverLine(c.line);
        ASSERT_TRUE(r.command.has_value()) << r.error;
        EXPECT_EQ(r.command->kind, Kind::Key);
        EXPECT_EQ(r.command->key.key, c.key);
        EXPECT_EQ(r.command->key.character, c.character);
        EXPECT_EQ(r.command->key.shift, c.shift);
    }
    // Key names are case-sensitive ("enter" fails, "Enter" works), a digit key is a single digit,
    // and "Shift+" needs a key after it. The plus key goes by its name, not its sign.
    for (const char* line : {"key", "key enter", "key F1", "key 12", "key Shift+", "key +"}) {
        SCOPED_TRACE(line);
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_EQ(parseDriverLine("key Tabb").error, "key: unknown key Tabb");
}

TEST(DriverCommand, BlankLinesAndCommentsAreNoCommand) {
    for (const char* line : {"", "   ", "# a comment", "  # indented"}) {
        // Having neither a command nor an error marks a line that can be skipped; a message here
        // would make a comment in a script look like a mistake.
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_TRUE(r.error.empty());
    }
}

}  // namespace
}  // namespace app
