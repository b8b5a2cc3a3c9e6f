/*
 * Checks how translation catalogues are parsed and how a text is looked up, from the region
 * through the language and the fallback locale down to the key itself. Most tests read the fixture
 * folder of .po files, while others feed text straight to the parser or add a catalogue from a
 * string. Lookups depend on the locale set last, so each test works on its own catalogue object
 * and sets the locale before it translates. The last test goes through the game's resource cache
 * instead of a plain folder path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/translation_catalogue.hpp"

using engine::TranslationCatalogue;

namespace {

// Every call builds a new object, so a locale or an added catalogue in one test cannot reach
// another.
TranslationCatalogue fixtures() {
    return TranslationCatalogue::fromDirectory(ATLASTAP_TEST_FIXTURES "/state/translations");
}

TEST(TranslationCatalogue, ReadsEntriesOfAPoFile) {
    auto cat = fixtures();
    cat.setLocale("pt");
    struct Case {
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"Europe", "Europa"},
        {"loading", "carregando"},                                // continued lines
        {"quote \"and\" slash\\", "aspas \"e\" barra\\\tfim\n"},  // escapes
        {"Vatican City", "Vatican City"},                         // empty msgstr: the key
        {"time", "time"},                                         // fuzzy: not trusted
        {"easy", "easy"},                                         // only with a context
        {"%d country", "%d pa\xc3\xads"},                         // plural: the first form
        {"hard", "hard"},                                         // obsolete entry
        {"", ""},                                                 // the header is no text
        {"Germany", "Germany"},                                   // not in the catalogue
    };
    for (const Case& c : cases)
        EXPECT_EQ(cat.translate(c.key), c.shown) << c.key;
    // translate returns the key when there is no text, so its result alone cannot tell a missing
    // translation from one equal to the key. hasTranslation makes that difference visible.
    EXPECT_TRUE(cat.hasTranslation("Europe"));
    EXPECT_FALSE(cat.hasTranslation("Vatican City"));
}

TEST(TranslationCatalogue, RegionThenLanguageThenTheKey) {
    auto cat = fixtures();
    struct Case {
        const char* locale;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"pt_BR", "other apps", "outros apps"},         // the region's own word
        {"pt_BR", "Brazil", "Brasil"},                  // empty there: the language's
        {"pt_BR", "Europe", "Europa"},                  // missing there: the language's
        {"pt_BR", "Chad", "Chad"},                      // nowhere: the key
        {"pt_PT", "other apps", "outros aplicativos"},  // no pt_PT catalogue at all
        {"pt-BR", "other apps", "outros apps"},
        {"pt_BR.UTF-8", "other apps", "outros apps"},
        {"pt", "other apps", "outros aplicativos"},
        {"nb_NO", "Europe", "Europe"},
        {"", "Europe", "Europe"},
    };
    // One object goes through all the locales in turn, so nb_NO and the empty locale, coming after
    // the Portuguese ones, also show that no text of an earlier locale lingers.
    for (const Case& c : cases) {
        cat.setLocale(c.locale);
        EXPECT_EQ(cat.translate(c.key), c.shown) << c.locale << " " << c.key;
    }
    // The encoding suffix is dropped from the stored locale too, not just ignored during lookup.
    cat.setLocale("pt_BR.UTF-8");
    EXPECT_EQ(cat.locale(), "pt_BR");
}

// A language without a catalogue reads the fallback's texts; one with a catalogue keeps its
// own, and the fallback fills only what neither it nor its language has.
TEST(TranslationCatalogue, FallbackLocaleIsTriedLast) {
    auto cat = fixtures();
    ASSERT_TRUE(cat.addCatalogue("en", "msgid \"world\"\nmsgstr \"World\"\n"
                                       "msgid \"other apps\"\nmsgstr \"Other apps\"\n"));
    cat.setFallbackLocale("en");
    // pt_BR comes last on purpose: the two checks after the loop still run under it.
    for (const char* locale : {"nb_NO", "", "en_GB", "pt_BR"}) {
        cat.setLocale(locale);
        EXPECT_EQ(cat.translate("world"), "World") << locale;
    }
    // The fallback has "Other apps" for this key, so this shows that the region's own text wins
    // over it.
    EXPECT_EQ(cat.translate("other apps"), "outros apps");
    EXPECT_EQ(cat.translate("Chad"), "Chad");
}

TEST(TranslationCatalogue, MalformedCatalogueIsLoggedAndShowsKeys) {
    auto cat = fixtures();
    std::vector<std::string> warnings;
    // The capture is in place before the locale is set, so the warning is caught whether the file
    // is read at that point or at the first lookup. The message arrives as a view and is copied
    // into a string to outlive the callback.
    engine::LogCapture capture([&](engine::LogLevel level, std::string_view, std::string_view m) {
        if (level == engine::LogLevel::Warn)
            warnings.emplace_back(m);
    });
    // The region de_AT leads to the language file de.po, which is the malformed one and the name
    // expected in the warning.
    cat.setLocale("de_AT");
    EXPECT_EQ(cat.translate("Europe"), "Europe");
    EXPECT_EQ(cat.translate("Asia"), "Asia");
    ASSERT_EQ(warnings.size(), 1u);  // read once, not at every lookup
    EXPECT_NE(warnings[0].find("de.po"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("line 7"), std::string::npos) << warnings[0];
}

TEST(TranslationCatalogue, RefusesMalformedText) {
    // In order: an unclosed string, a msgstr without a msgid, a string that follows no keyword, an
    // unknown escape, an unquoted msgid and an unknown keyword.
    for (const char* text : {"msgid \"a\"\nmsgstr \"b", "msgstr \"b\"\n", "\"stray\"\n",
                             "msgid \"a\"\nmsgstr \"\\q\"\n", "msgid a\nmsgstr \"b\"\n",
                             "msgid \"a\"\nmsgtxt \"b\"\n"}) {
        std::string why;
        EXPECT_FALSE(TranslationCatalogue::parsePo(text, why)) << text;
        // rfind with position 0 can only match at the start, so this asks that the reason begins
        // with the line number.
        EXPECT_EQ(why.rfind("line ", 0), 0u) << text << ": " << why;
    }
    std::string why;
    // The entry with the empty msgid is the header: its Language field is read, but it must not
    // become a message.
    const auto header = TranslationCatalogue::parsePo(
        "msgid \"\"\nmsgstr \"\"\n\"Language: ko\\n\"\n\"Plural-Forms: nplurals=1;\\n\"\n", why);
    ASSERT_TRUE(header) << why;
    EXPECT_EQ(header->language, "ko");
    EXPECT_TRUE(header->messages.empty());
}

TEST(TranslationCatalogue, DamagedCatalogueNeverThrows) {
    std::string base;
    {
        std::ifstream in(ATLASTAP_TEST_FIXTURES "/state/translations/pt.po", std::ios::binary);
        base.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A fixture that could not be opened reads as empty, and the modulo by text.size() below would
    // then divide by zero.
    ASSERT_FALSE(base.empty());
    // The fixed seed makes every run damage the text in the same way, so a failure can be
    // repeated.
    std::uint32_t seed = 777;
    const auto next = [&] {
        // The unsigned product wraps at 32 bits, which is well defined. The lowest bits of such a
        // generator repeat quickly, the last one simply alternating between 0 and 1, so the low
        // eight are dropped before the value is used in a modulo.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Mostly characters with a meaning in the format, so that a replacement tends to break
    // quoting, escapes, comments or keywords rather than just alter a word.
    const char alphabet[] = "\"\\\n #,[]0msgidtr";
    int parsed = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        for (int e = 0; e < 3; ++e) {
            const std::size_t at = next() % text.size();
            if (next() % 2) {
                // sizeof counts the terminating zero as well, 17 for these 16 characters, so one
                // is taken off to keep it out of the choice.
                text[at] = alphabet[next() % (sizeof alphabet - 1)];
            } else {
                // Removes one to six bytes. Since at is below the size, erase cannot throw, and
                // near the end it simply stops at the last byte.
                text.erase(at, 1 + next() % 6);
            }
        }
        std::string why;
        std::optional<TranslationCatalogue::ParsedPo> po;
        ASSERT_NO_THROW(po = TranslationCatalogue::parsePo(text, why)) << text;
        // Refusing damaged text is a valid outcome, but it has to come with a reason.
        if (!po) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        ++parsed;
        // Entries with an empty msgstr belong in the untranslated list, so an empty text among the
        // messages would mean that damage slipped through and could blank a label.
        for (const auto& [key, shown] : po->messages)
            EXPECT_FALSE(shown.empty()) << key;
    }
    // Both outcomes must have been met, or the damage was too mild or too harsh to test much.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, 3000);
}

// Works without any folder: the text is registered for "de" and found from de_DE through the
// language step. The lookup goes by msgid only, so the German word itself is not a key and comes
// back unchanged.
TEST(TranslationCatalogue, CatalogueAddedFromText) {
    TranslationCatalogue cat;
    EXPECT_TRUE(cat.addCatalogue("de", "msgid \"world\"\nmsgstr \"Welt\"\n"));
    cat.setLocale("de_DE");
    EXPECT_EQ(cat.translate("world"), "Welt");
    EXPECT_EQ(cat.translate("Welt"), "Welt");
}

}  // namespace

#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "game/state/game_catalogue.hpp"

namespace {

TEST(GameCatalogue, ReadsCataloguesFromTheResourcesByLocale) {
    // The resource root is the folder above "translations", unlike the path given in fixtures().
    // The cache is declared first and so outlives the catalogue made from it.
    engine::ResourceCache cache{engine::ResourceRoot(ATLASTAP_TEST_FIXTURES "/state")};
    auto cat = game::makeGameCatalogue(cache);
    cat.setLocale("pt_BR");
    EXPECT_EQ(cat.translate("other apps"), "outros apps");
    // The region file has no entry for this key, so the answer shows that the language file is
    // found through the resources as well.
    EXPECT_EQ(cat.translate("Europe"), "Europa");
    cat.setLocale("fi_FI");  // no catalogue: the keys as they are
    EXPECT_EQ(cat.translate("Europe"), "Europe");
}

}  // namespace
