// The translation catalogue reader: any text is read or refused with a reason, and a catalogue
// added from it answers lookups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/io/translation_catalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogCapture quiet([](engine::LogLevel, std::string_view, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto parsed = engine::TranslationCatalogue::parsePo(text, why);
    if (!parsed && why.empty())
        __builtin_trap();
    engine::TranslationCatalogue catalogue;
    catalogue.addCatalogue("de", text);
    catalogue.setLocale("de_DE");
    if (parsed) {
        for (const auto& [key, value] : parsed->messages) {
            if (catalogue.translate(key) != value)
                __builtin_trap();
        }
    }
    return 0;
}
