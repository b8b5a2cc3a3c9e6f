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

// One quiz mode: the screen's name, the stem of its level keys, and the ways in which the modes
// differ. Everything else of a level is the same for all of them.
struct QuizMode {
    std::string_view screen;
    std::string_view stem;
    Prompt prompt;
    AnswerPaint paint;
    Answer answer = Answer::MapTap;
};

inline constexpr QuizMode kCountryByName{"countryByName", "countryName", Prompt::CountryName,
                                         AnswerPaint::Green};
inline constexpr QuizMode kBlastCountry{"blastCountry", "blastCountry", Prompt::CountryName,
                                        AnswerPaint::Grey};
inline constexpr QuizMode kCapitalCountry{"capitalCountry", "capitalCountry", Prompt::Capital,
                                          AnswerPaint::Green};
inline constexpr QuizMode kFlagCountry{"flagCountry", "flagCountry", Prompt::Flag,
                                       AnswerPaint::Green};

inline constexpr QuizMode kSixCountry{"sixCountry", "sixCountry", Prompt::Highlight,
                                      AnswerPaint::Green, Answer::Buttons};
// A right answer flashes its country green and leaves it as it was, so the paint is unused.
inline constexpr QuizMode kFourGuessCountry{"fourGuessCountry", "guessFour", Prompt::CountryName,
                                            AnswerPaint::Green, Answer::Flags};

inline constexpr std::array<QuizMode, 4> kMapTapModes{kCountryByName, kBlastCountry,
                                                      kCapitalCountry, kFlagCountry};
inline constexpr std::array<QuizMode, 6> kQuizModes{
    kCountryByName, kBlastCountry, kCapitalCountry, kFlagCountry, kSixCountry, kFourGuessCountry};

}  // namespace game::quiz
