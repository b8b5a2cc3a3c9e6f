#include "app/runtime/driver_command.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = DriverCommand::Kind;

struct Case {
    const char* line;
    Kind kind;
    std::vector<double> numbers;
    const char* text;
};

TEST(DriverCommand, ParsesEveryCommand) {
    const Case cases[] = {
        {"frames 30", Kind::Frames, {30}, ""},
        {"wait 1.25", Kind::Wait, {1.25}, ""},
        {"tap 10 20.5", Kind::Tap, {10, 20.5}, ""},
        {"  down 1 2  ", Kind::Down, {1, 2}, ""},
        {"drag 0 0 100 50 8", Kind::Drag, {0, 0, 100, 50, 8}, ""},
        {"pinch 270 480 -80", Kind::Pinch, {270, 480, -80}, ""},
        {"wheel 5 5 -3", Kind::Wheel, {5, 5, -3}, ""},
        {"resize 1080 1920", Kind::Resize, {1080, 1920}, ""},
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
        ASSERT_TRUE(r.command.has_value());
        EXPECT_EQ(r.command->kind, c.kind);
        EXPECT_EQ(r.command->numbers, c.numbers);
        EXPECT_EQ(r.command->text, c.text);
    }
}

TEST(DriverCommand, RejectsMalformedLines) {
    for (const char* line : {"frames", "frames -1", "frames 2.5", "frames ten", "tap 1",
                             "tap 1 2 3", "resize 10", "open", "tap-country", "screenshot",
                             "quit now", "teleport 1 2", "wait nan", "wait inf"}) {
        SCOPED_TRACE(line);
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(DriverCommand, BlankLinesAndCommentsAreNoCommand) {
    for (const char* line : {"", "   ", "# a comment", "  # indented"}) {
        const DriverParseResult r = parseDriverLine(line);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_TRUE(r.error.empty());
    }
}

}  // namespace
}  // namespace app
