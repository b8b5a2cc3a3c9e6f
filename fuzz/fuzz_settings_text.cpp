// The text layer of the settings file: any text reads without a crash, and whatever was read
// writes out as a text that reads back whole to the same text, so that a damaged file settles
// after one save instead of changing with every one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/config_file_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = engine::ConfigFileText::parse(text);
    const std::string written = engine::ConfigFileText::format(first.sections);
    const auto second = engine::ConfigFileText::parse(written);
    if (!second.problems.empty() || engine::ConfigFileText::format(second.sections) != written)
        __builtin_trap();
    return 0;
}
