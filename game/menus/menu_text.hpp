#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts the menus make from numbers and names.
namespace game::menus::text {

// A continent's progress: the sum of its bests over its 12 levels, to the nearest tenth
// (halves up), in its shortest form, then " %": "5.6 %", "0 %", "100 %".
std::string progressText(double sumOfBests);

// "%01d:%02d.%d" of minutes (wrapping at 60), seconds and tenths of a duration in milliseconds.
std::string calcTime(std::int64_t milliseconds);
// A best time as a clock shows it: whole minutes (not wrapping), then seconds cut to the whole
// second, "m:ss": "1:05", "0:09", "75:00".
std::string clockTime(std::int64_t milliseconds);

// The first character upper case, the rest unchanged.
std::string firstLetterCase(std::string_view text);
// Every letter upper case.
std::string upperCase(std::string_view text);

// A label and its value with the separator of the language (a locale code, "ja" or "ja_JP"):
// "To review: 3", but "復習待ち：3" in Chinese and Japanese, whose full-width colon takes no
// blank after it.
std::string labelled(std::string_view label, std::string_view value, std::string_view locale);
// A text that goes on, as "Loading…": one ellipsis character, which Chinese and Japanese use
// as well, never three full stops.
std::string ongoing(std::string_view text);

}  // namespace game::menus::text
