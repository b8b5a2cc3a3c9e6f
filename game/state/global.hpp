#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_lock.hpp"

namespace game {

using engine::Variant;

// The one game-state object of the run: the player's settings and progress (stored in
// config.cfg in the user-data directory), the master volume, and the session fields that one
// screen leaves for the next across a change of screen.
class Global {
  public:
    static constexpr int LOAD_SUCCESS = 0;
    static constexpr int LOAD_ERROR_COULDNT_OPEN = 1;
    static constexpr std::string_view SAVE_PATH = "config.cfg";
    // Held by the copy of the game that may write the settings file of its data folder.
    static constexpr std::string_view LOCK_PATH = "config.cfg.lock";
    static constexpr int kMasterBus = 0;

    // Receives the master volume: bus index and decibels (engine::Audio::setBusVolumeDb).
    using VolumeSink = std::function<void(int bus, float db)>;

    struct ContinentPos {
        std::string_view continent;
        float x;  // map x, growing to the east
        float z;  // map z, growing to the south
    };
    // Where the camera looks when a screen opens on each continent key. The world's point lies
    // east of the map's middle, since Oceania lies east of the 180° meridian in one piece (the
    // country centres run from Canada's at x = -327 to Pitcairn's at 637): the camera then
    // stands at x = 140, the pan limit at the top height, from where the whole map shows.
    static constexpr std::array<ContinentPos, 7> camContinentPos{{
        {"North America", -267.0f, -112.0f},
        {"South America", -160.0f, 41.0f},
        {"Africa", 64.0f, -27.0f},
        {"Europe", 29.0f, -135.0f},
        {"Asia", 255.0f, -87.0f},
        {"Oceania", 394.0f, 74.0f},
        {"WORLD", 100.0f, 0.0f},
    }};
    static std::optional<ContinentPos> camContinentPosFor(std::string_view continent);

    // Start-up: the working settings become a copy of the defaults, the file is loaded over
    // them and the master volume is set from "sound".
    Global(std::filesystem::path userDataDir, std::string passphrase, VolumeSink volume);
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The defaults: section -> key -> value.
    static const Variant& settingsOrig();
    const Variant& settings() const { return _settings; }

    // The stored object itself: an array or dictionary changed in place changes the working
    // settings. A section or key that the defaults do not name is a programming error (throws
    // std::out_of_range).
    Variant& get_setting(std::string_view section, std::string_view key);
    const Variant& get_setting(std::string_view section, std::string_view key) const;
    // Replaces the working value; does not write the file.
    void set_setting(std::string_view section, std::string_view key, Variant value);

    // Writes every working value into the file contents and the file to disk. A failure is
    // logged and not shown; the return value is for tools and tests. While another copy of the
    // game holds the data folder (see savesRefused()), nothing is written.
    bool save_settings();
    // Another copy of the game was running on the same data folder at start: this one reads
    // the file but never writes it, so that neither copy silently undoes the other's saves.
    bool savesRefused() const { return lock_.heldByAnother(); }
    int load_settings();
    // The settings file holds a value of its own for the key (not just the default).
    bool isStored(std::string_view section, std::string_view key) const;
    // Clears the progress (every section but the settings ones back to its defaults) and saves.
    void reset_settings();
    // A section of the player's choices ("settings", "access"), which a progress reset keeps.
    static bool isSettingsSection(std::string_view section);
    void setAudio();
    // The master volume of a "sound" value: linear from -40 dB at 1 % to 0 dB at 100, but
    // silence (-80 dB) at 0, so that a muted game stays muted at the next start.
    static float volumeDb(double sound);

    std::filesystem::path savePath() const;

    // Session fields: not stored, they start with these values at every start.
    std::string ContinentSelect;
    int levelDiff = 0;
    std::string levelName;
    std::string levelNameStr;
    double levelScore = 0.0;
    std::int64_t levelTime = 0;
    bool submitScore = false;
    std::string sceneAdLoad = "mainMenu";
    std::vector<std::string> continentArray;
    std::string txtSlesh;
    std::string localWiki;
    // The countries the next level asks as a review of mistakes, set by the review buttons;
    // empty for a level of the usual kind.
    std::vector<std::string> reviewCountries;
    // The countries missed in the level just played (asked or wrongly chosen), for the end
    // screen's review offer.
    std::vector<std::string> levelMissed;
    // The level just played beat the stored fastest time at 100 %.
    bool newBestTime = false;
    // The level just played: its wrong answers, and the best accuracy stored before it (0 when
    // none was, and for a review, which stores none).
    int levelMistakes = 0;
    double levelPreviousBest = 0.0;

    // Called after every save that reached the disk (the driver reports it).
    std::function<void()> onSaved;

  private:
    Variant& slot(std::string_view section, std::string_view key);

    std::filesystem::path userDataDir_;
    engine::FileLock lock_;
    std::string passphrase_;
    VolumeSink volume_;
    Variant _settings;
    // What the file held at the last load, entries unknown to this build included, so that a
    // save writes them back unchanged.
    engine::ConfigFile file_;
    // The file found at start did not load whole: the first save keeps it as
    // config.cfg.damaged before replacing it, so that nothing the player had is gone for good.
    bool keepDamagedFile_ = false;
};

}  // namespace game
