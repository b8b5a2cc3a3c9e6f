#pragma once

#include <array>
#include <string_view>

namespace game::quiz {

// What a map-tap quiz asks on each card.
enum class Prompt {
    CountryName,  // the country's name on the name card
    Capital,      // the country's capital on the name card
    Flag,         // the country's flag on a flag card, with no name card
};

// How a right answer is painted.
enum class AnswerPaint {
    Green,  // by wrong taps before it: "8aba2a", "c2d15b", "dbe737"
    Grey,   // the grey of that colour, so found countries drop out of sight
};

// One map-tap mode: the screen's name, the stem of its level keys, and the two ways in which
// the modes differ. Everything else of a level is the same for all of them.
struct QuizMode {
    std::string_view screen;
    std::string_view stem;
    Prompt prompt;
    AnswerPaint paint;
};

inline constexpr QuizMode kCountryByName{"countryByName", "countryName", Prompt::CountryName,
                                         AnswerPaint::Green};
inline constexpr QuizMode kBlastCountry{"blastCountry", "blastCountry", Prompt::CountryName,
                                        AnswerPaint::Grey};
inline constexpr QuizMode kCapitalCountry{"capitalCountry", "capitalCountry", Prompt::Capital,
                                          AnswerPaint::Green};
inline constexpr QuizMode kFlagCountry{"flagCountry", "flagCountry", Prompt::Flag,
                                       AnswerPaint::Green};

inline constexpr std::array<QuizMode, 4> kMapTapModes{kCountryByName, kBlastCountry,
                                                      kCapitalCountry, kFlagCountry};

}  // namespace game::quiz
