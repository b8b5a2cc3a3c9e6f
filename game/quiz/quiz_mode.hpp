#pragma once

#include <array>
#include <string_view>

namespace game::quiz {

// What a quiz asks on each card.
enum class Prompt {
    CountryName,  // the country's name on the name card
    Capital,      // the country's capital on the name card
    Flag,         // the country's flag on a flag card, with no name card
    Highlight,    // the country itself, blinking on the map, with no name card
};

// How a right answer is painted.
enum class AnswerPaint {
    Green,  // by wrong taps before it, in green (or, colour-safe, blue) shades
    Grey,   // the grey of that colour, so found countries drop out of sight
};

// How the player answers.
enum class Answer {
    MapTap,   // by tapping the country on the map
    Buttons,  // by pressing one of six buttons named after countries
    Flags,    // by tapping one of four flags floating over their countries
};

// One quiz mode: the screen's name, the stem of its level keys, the ways in which the modes
// differ, and the catalogue key of the line that tells a newcomer what to do. Everything else
// of a level is the same for all of them.
struct QuizMode {
    std::string_view screen;
    std::string_view stem;
    Prompt prompt;
    AnswerPaint paint;
    Answer answer;
    std::string_view firstLine;
};

inline constexpr QuizMode kCountryByName{"countryByName",     "countryName",
                                         Prompt::CountryName, AnswerPaint::Green,
                                         Answer::MapTap,      "tap the country with this name"};
inline constexpr QuizMode kBlastCountry{
    "blastCountry",    "blastCountry", Prompt::CountryName,
    AnswerPaint::Grey, Answer::MapTap, "tap the country with this name; found ones turn grey"};
inline constexpr QuizMode kCapitalCountry{
    "capitalCountry",   "capitalCountry", Prompt::Capital,
    AnswerPaint::Green, Answer::MapTap,   "tap the country whose capital this is"};
inline constexpr QuizMode kFlagCountry{"flagCountry",  "flagCountry",
                                       Prompt::Flag,   AnswerPaint::Green,
                                       Answer::MapTap, "tap the country of this flag"};

inline constexpr QuizMode kSixCountry{
    "sixCountry",       "sixCountry",    Prompt::Highlight,
    AnswerPaint::Green, Answer::Buttons, "choose the name of the highlighted country"};
// A right answer flashes its country green and leaves it as it was, so the paint is unused.
inline constexpr QuizMode kFourGuessCountry{
    "fourGuessCountry", "guessFour",   Prompt::CountryName,
    AnswerPaint::Green, Answer::Flags, "tap the flag of the named country"};

inline constexpr std::array<QuizMode, 4> kMapTapModes{kCountryByName, kBlastCountry,
                                                      kCapitalCountry, kFlagCountry};
inline constexpr std::array<QuizMode, 6> kQuizModes{
    kCountryByName, kBlastCountry, kCapitalCountry, kFlagCountry, kSixCountry, kFourGuessCountry};

}  // namespace game::quiz
