#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class TranslationCatalogue;
class UiRoot;
}  // namespace engine

namespace game::menus {

// A language of the interface: the flag atlas key of its row, its name in its own language,
// and the locale code stored as "lang".
struct Language {
    std::string_view key;
    std::string_view name;
    std::string_view code;
};

// In the order of the language list. Stored settings hold the codes, so they never change.
inline constexpr std::array<Language, 21> kLanguages{{
    {"UnitedKingdom", "English", "en"},
    {"Germany", "Deutsch", "de"},
    {"France", "Français", "fr"},
    {"Italy", "Italiano", "it"},
    {"Spain", "Español", "es"},
    {"SouthKorea", "한국어", "ko"},
    {"Poland", "Polski", "pl"},
    {"Ukraine", "Українська", "uk"},
    {"Portugal", "Português", "pt"},
    {"China", "中文", "zh"},
    {"Japan", "日本語", "ja"},
    {"Turkey", "Türkçe", "tr"},
    {"Norway", "Norsk", "nn"},
    {"Sweden", "Svenska", "sv"},
    {"Hungary", "Magyar", "hu"},
    {"Netherlands", "Nederlands", "nl"},
    {"Denmark", "Dansk", "da"},
    {"Finland", "Suomi", "fi"},
    {"Czech", "Čeština", "cs"},
    {"Russia", "Русский", "ru"},
    {"Indonesia", "Bahasa Indonesia", "id"},
}};

// The row of a code: the stored "lang" when it is longer than one character, else the first two
// characters of the system locale; English when no row has that code.
const Language& presentLanguage(std::string_view storedLang, std::string_view systemLocale);

// Sets the catalogue's locale and makes every label lay its text out again in it.
void useLocale(engine::TranslationCatalogue& catalogue, engine::UiRoot& ui,
               const std::string& locale);

}  // namespace game::menus
