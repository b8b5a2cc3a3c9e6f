// The stored progress against the files and folders a player's machine can leave behind: what
// the game writes it can always read back, damage costs no more than its own line, and no save
// fails in a way that loses progress or ends the game.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/config_file.hpp"
#include "game/state/global.hpp"
#include "tests/state/test_support.hpp"

namespace {

using engine::ConfigFile;
using engine::Variant;
using game::Global;
namespace fs = std::filesystem;

class StoredProgressTest : public state_test::SettingsFileTest {
  protected:
    void writeFixture(const std::string& name) {
        state_test::writeSettingsText(cfg(), state_test::progressFixture(name), kPass);
    }
    // Runs `body` in a child process and returns how it ended: its exit code, or -signal.
    static int inChild(const std::function<int()>& body) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(body());
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

// A string that lost its closing quote ends at its line: the keys after it, the next section and
// the results all survive, and the first save writes them back whole.
TEST_F(StoredProgressTest, UnclosedStringCostsItsOwnLineAlone) {
    writeFixture("unclosed_string.txt");
    Global g(dir.path(), kPass, nullptr);
    EXPECT_EQ(g.get_setting("settings", "lang"), "fi");
    EXPECT_EQ(g.get_setting("settings", "bannerResize"), false);
    EXPECT_EQ(g.get_setting("settings", "cameraTiltSliderValue"), 40);
    const Variant results = {{"Europe", {{"countryNameeasy", 83.0}}}};
    EXPECT_EQ(g.get_setting("player", "scoreDict"), results);
    ASSERT_TRUE(g.save_settings());
    EXPECT_EQ(Global(dir.path(), kPass, nullptr).get_setting("player", "scoreDict"), results);
}

// Strings with raw line breaks, as earlier builds wrote them, still read whole, and the writer
// itself never puts one in a string.
TEST_F(StoredProgressTest, RawLineBreakInAClosedStringIsKeptAndNeverWritten) {
    state_test::writeSettingsText(
        cfg(), "[notes]\n\nmemo=\"two\nlines\"\nafter=1\n\n[settings]\n\nlang=\"de\"\n", kPass);
    ConfigFile file = reread();
    ASSERT_NE(file.value("notes", "memo"), nullptr);
    EXPECT_EQ(*file.value("notes", "memo"), "two\nlines");
    EXPECT_EQ(*file.value("notes", "after"), 1);
    EXPECT_EQ(*file.value("settings", "lang"), "de");
    EXPECT_EQ(file.text().find("two\nlines"), std::string::npos) << file.text();
}

// A texture number the map has no picture for gives the default style, not bare land.
TEST_F(StoredProgressTest, TextureNumberWithoutAPictureKeepsTheDefaultStyle) {
    writeFixture("texture_without_picture.txt");
    Global g(dir.path(), kPass, nullptr);
    EXPECT_EQ(g.get_setting("settings", "mapStyle"),
              Global::settingsOrig()["settings"]["mapStyle"]);
    EXPECT_EQ(g.get_setting("settings", "lang"), "fi");
}

// An unknown entry of 3 MB of control bytes would be written as 18 MB of escapes, more than a
// load reads. The save never writes such a file: the new result reaches the disk without the
// unknown entry, and the old file, entry and all, stays as the damaged copy.
TEST_F(StoredProgressTest, SaveNeverWritesAFileTheLoadWouldRefuse) {
    const std::string blob(3u << 20, '\x01');
    state_test::writeSettingsText(cfg(),
                                  "[extra]\n\nblob=\"" + blob +
                                      "\"\n\n[player]\n\nscoreDict={\n\"Asia\": {\n"
                                      "\"countryNameeasy\": 40.0\n}\n}\n",
                                  kPass);
    const std::string before = state_test::readFile(cfg());
    {
        ConfigFile file = reread();
        ASSERT_TRUE(file.tooBigToSave());
        EXPECT_FALSE(file.save(cfg(), kPass));
        // Compared whole but not printed: the bytes are megabytes long.
        EXPECT_TRUE(state_test::readFile(cfg()) == before) << "the old file was replaced";
    }
    Global g(dir.path(), kPass, nullptr);
    g.get_setting("player", "scoreDict")["Europe"]["countryNameeasy"] = 90.0;
    ASSERT_TRUE(g.save_settings());
    EXPECT_LE(fs::file_size(cfg()), ConfigFile::kMaxBytes);

    Global next(dir.path(), kPass, nullptr);
    EXPECT_EQ(next.get_setting("player", "scoreDict"),
              (Variant{{"Asia", {{"countryNameeasy", 40.0}}}, {"Europe", {{"countryNameeasy", 90.0}}}}));
    EXPECT_TRUE(state_test::readFile(ConfigFile::damagedPathFor(cfg())) == before)
        << "the damaged copy does not hold the old file";
}

// Under a file-size limit the save is refused with a message; the game goes on and the old file
// stays as it was.
TEST_F(StoredProgressTest, FileSizeLimitRefusesTheSaveWithoutEndingTheGame) {
    ConfigFile old;
    old.setValue("settings", "lang", "sv");
    ASSERT_TRUE(old.save(cfg(), kPass));
    const std::string before = state_test::readFile(cfg());
    const int ended = inChild([&] {
        Global g(dir.path(), kPass, nullptr);
        for (int i = 0; i < 400; ++i)
            g.get_setting("player", "scoreDict")["Europe"]["level" + std::to_string(i)] = 50.0;
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return g.save_settings() ? 1 : 0;
    });
    EXPECT_EQ(ended, 0) << "1: the save claims success; negative: ended by that signal";
    EXPECT_EQ(state_test::readFile(cfg()), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(ConfigFile::temporaryPathFor(cfg()))));
}

// Whatever a cut-short save or a hand left at the temporary path, a folder or a FIFO too, is
// moved aside, with its contents, and the save goes through.
TEST_F(StoredProgressTest, StaleTemporaryOfAnyKindIsMovedAside) {
    const fs::path tmp = ConfigFile::temporaryPathFor(cfg());
    const fs::path aside = tmp.string() + ".stale1";
    struct Kind {
        const char* name;
        std::function<void()> make;
        bool folder;
    };
    const Kind kinds[] = {
        {"folder",
         [&] {
             fs::create_directory(tmp);
             state_test::writeFile(tmp / "inside", "kept");
         },
         true},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0); }, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(aside);
        kind.make();
        Global g(dir.path(), kPass, nullptr);
        g.set_setting("settings", "lang", "pl");
        ASSERT_TRUE(g.save_settings());
        EXPECT_EQ(Global(dir.path(), kPass, nullptr).get_setting("settings", "lang"), "pl");
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        ASSERT_TRUE(fs::exists(fs::symlink_status(aside)));
        if (kind.folder) {
            EXPECT_EQ(state_test::readFile(aside / "inside"), "kept");
        }
    }
}

// A second copy of the game on the same data folder reads the file, says why it will not save,
// and leaves the file to the first copy.
TEST_F(StoredProgressTest, SecondCopyOnTheSameFolderSavesNothing) {
    {
        Global first(dir.path(), kPass, nullptr);
        first.set_setting("settings", "lang", "nl");
        ASSERT_TRUE(first.save_settings());
        const std::string saved = state_test::readFile(cfg());
        const int second = inChild([&] {
            Global g(dir.path(), kPass, nullptr);
            if (!g.savesRefused() || g.get_setting("settings", "lang") != "nl")
                return 2;
            g.set_setting("settings", "lang", "da");
            return g.save_settings() ? 1 : 0;
        });
        EXPECT_EQ(second, 0) << "1: the second copy saved; 2: it did not see the first";
        EXPECT_EQ(state_test::readFile(cfg()), saved);
        first.set_setting("settings", "lang", "it");
        EXPECT_TRUE(first.save_settings());
    }
    // Once the first copy has gone, the next one saves.
    const int later = inChild([&] {
        Global g(dir.path(), kPass, nullptr);
        return !g.savesRefused() && g.save_settings() ? 0 : 1;
    });
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Global(dir.path(), kPass, nullptr).get_setting("settings", "lang"), "it");
}

}  // namespace
