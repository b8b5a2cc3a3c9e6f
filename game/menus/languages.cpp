#include "game/menus/languages.hpp"

#include "engine/io/translation_catalogue.hpp"
#include "engine/ui/ui_root.hpp"

namespace game::menus {

const Language& presentLanguage(std::string_view storedLang, std::string_view systemLocale) {
    const std::string_view code = storedLang.size() > 1 ? storedLang : systemLocale.substr(0, 2);
    for (const Language& l : kLanguages) {
        if (l.code == code)
            return l;
    }
    return kLanguages.front();
}

void useLocale(engine::TranslationCatalogue& catalogue, engine::UiRoot& ui,
               const std::string& locale) {
    catalogue.setLocale(locale);
    // A new translator makes every label lay its text out again in the new language.
    ui.setTranslator([&catalogue](const std::string& t) { return catalogue.translate(t); });
}

}  // namespace game::menus
