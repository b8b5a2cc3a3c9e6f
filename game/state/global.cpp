/*
 * Holds the settings and progress as a tree of sections and keys, and moves them between memory
 * and the config file. Construction copies the defaults, loads the file over them and only then
 * sets the volume, which depends on the loaded value. Loading fills just the keys the defaults
 * name, while file_ keeps the loaded contents as the base for the next save. Loading also decides,
 * through keepDamagedFile_, whether that save puts the old file aside.
 */
#include "game/state/global.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "game/state/settings_schema.hpp"

namespace game {
namespace {

constexpr std::string_view kLog = "settings";

// This tree fixes which sections and keys exist: slot throws for others, and load_settings looks
// up only these in the file. A new setting therefore needs its entry here before other code asks
// for it.
Variant makeDefaults() {
    Variant settings = Variant::object();
    settings["orientation"] = 1;
    settings["lang"] = "";
    settings["sound"] = 50;
    settings["zoomBut"] = false;
    settings["showHint"] = false;
    settings["shadow"] = true;
    settings["color256"] = false;
    settings["mapStyle"] =
        Variant::array({"#ebd497", "#bbcfd7", "#80c2d2", "#ffffff", "#464646", 1});
    settings["ads"] = true;
    settings["bannerResize"] = false;
    settings["cameraTiltSliderValue"] = 65;

    Variant player = Variant::object();
    player["score"] = 0;
    player["scoreDict"] = Variant::object();

    // What came after the first release lives in sections of their own, which an older build
    // does not read: the progress of the review and the times, and the access settings.
    Variant review = Variant::object();
    review["missed"] = Variant::object();
    Variant records = Variant::object();
    records["times"] = Variant::object();
    Variant access = Variant::object();
    access["colourSafe"] = false;
    Variant guide = Variant::object();
    guide["firstLinesShown"] = Variant::array();

    Variant all = Variant::object();
    all["settings"] = std::move(settings);
    all["player"] = std::move(player);
    all["review"] = std::move(review);
    all["records"] = std::move(records);
    all["access"] = std::move(access);
    all["guide"] = std::move(guide);
    return all;
}

}  // namespace

const Variant& Global::settingsOrig() {
    // Built at the first call and shared from then on. It is handed out as const, so changes to
    // the working settings cannot alter what a reset restores.
    static const Variant defaults = makeDefaults();
    return defaults;
}

std::optional<Global::ContinentPos> Global::camContinentPosFor(std::string_view continent) {
    for (const ContinentPos& p : camContinentPos) {
        if (p.continent == continent)
            return p;
    }
    return std::nullopt;
}

// Members are initialised in the order the header declares them, so userDataDir_ must stay
// declared before lock_, whose path is built from it.
Global::Global(std::filesystem::path userDataDir, std::string passphrase, VolumeSink volume)
    : userDataDir_(std::move(userDataDir)),
      lock_(userDataDir_ / LOCK_PATH),
      passphrase_(std::move(passphrase)),
      volume_(std::move(volume)),
      // A Variant copy is deep: no working array or dictionary shares storage with a default.
      _settings(settingsOrig()) {
    if (savesRefused()) {
        engine::logError(kLog, "another copy of the game is using " + userDataDir_.string() +
                                   " (" + lock_.why() + "); this one will save nothing");
    }
    load_settings();
    setAudio();
}

std::filesystem::path Global::savePath() const {
    return userDataDir_ / SAVE_PATH;
}

Variant& Global::slot(std::string_view section, std::string_view key) {
    const auto s = _settings.find(section);
    if (s != _settings.end()) {
        const auto k = s->find(key);
        if (k != s->end())
            return *k;
    }
    throw std::out_of_range("Global: no setting \"" + std::string(key) + "\" in section \"" +
                            std::string(section) +
                            "\"; use a section and key of Global::settingsOrig()");
}

Variant& Global::get_setting(std::string_view section, std::string_view key) {
    return slot(section, key);
}

const Variant& Global::get_setting(std::string_view section, std::string_view key) const {
    // slot looks up and never inserts, so casting const away changes nothing, and the result goes
    // out as const again.
    return const_cast<Global*>(this)->slot(section, key);
}

void Global::set_setting(std::string_view section, std::string_view key, Variant value) {
    slot(section, key) = std::move(value);
}

bool Global::save_settings() {
    if (savesRefused()) {
        engine::logError(kLog, "settings not saved: another copy of the game is using " +
                                   userDataDir_.string());
        return false;
    }
    // Sets this build's keys on top of what file_ already holds, so its other entries stay in
    // place for the write.
    for (const auto& [section, keys] : _settings.items()) {
        for (const auto& [key, value] : keys.items())
            file_.setValue(section, key, value);
    }
    bool saved = file_.save(savePath(), passphrase_,
                            keepDamagedFile_ ? engine::ConfigFile::Replace::KeepOldAsDamaged
                                             : engine::ConfigFile::Replace::Plain);
    if (!saved && file_.tooBigToSave()) {
        // Entries this build does not know (its own are checked at load) are what make a file
        // that big: rather than never save again, the file keeps this build's entries alone,
        // and the old one, with everything it held, stays as the damaged copy.
        engine::ConfigFile known;
        for (const auto& [section, keys] : _settings.items()) {
            for (const auto& [key, value] : keys.items())
                known.setValue(section, key, value);
        }
        engine::logWarn(kLog, "the entries this build does not know are left out of the file");
        saved = known.save(savePath(), passphrase_, engine::ConfigFile::Replace::KeepOldAsDamaged);
        // file_ gives up the unknown entries only after the smaller file has been written; if that
        // fails too, they remain in memory.
        if (saved)
            file_ = std::move(known);
    }
    // Cleared only by a save that succeeded, so after a failed one the next attempt still keeps
    // the old file.
    if (saved)
        keepDamagedFile_ = false;
    if (saved && onSaved)
        onSaved();
    return saved;
}

int Global::load_settings() {
    engine::ConfigFile loaded;
    const bool opened = loaded.load(savePath(), passphrase_);
    // Noted before the early return, so that damage is remembered even when the load reports
    // failure.
    keepDamagedFile_ = loaded.damaged();
    if (!opened)
        return LOAD_ERROR_COULDNT_OPEN;
    // Walks the working tree and not the file, so a key the file lacks keeps its present value,
    // which during construction is the default.
    for (auto& [section, keys] : _settings.items()) {
        for (auto& [key, value] : keys.items()) {
            const Variant* stored = loaded.value(section, key);
            if (!stored)
                continue;
            // A problem can come with a usable value, which is then taken, or without one, which
            // leaves the present value. Both cases mark the old file for keeping, because the next
            // save writes something other than what it held.
            SettingsSchema::Checked checked = SettingsSchema::check(section, key, *stored, value);
            if (!checked.problem.empty()) {
                keepDamagedFile_ = true;
                engine::logWarn(kLog, section + "/" + key + ": " + checked.problem +
                                          (checked.value ? "" : "; keeping the present value"));
            }
            if (checked.value)
                value = std::move(*checked.value);
        }
    }
    // Handed over only after the loop, which still reads from `loaded`.
    file_ = std::move(loaded);
    return LOAD_SUCCESS;
}

bool Global::isStored(std::string_view section, std::string_view key) const {
    return file_.value(section, key) != nullptr;
}

bool Global::isSettingsSection(std::string_view section) {
    return section == "settings" || section == "access" || section == "guide";
}

void Global::reset_settings() {
    // erase returns the iterator to the next section, so only the branch that keeps a section may
    // advance it. References that get_setting gave into an erased section are no longer valid
    // afterwards.
    for (auto it = _settings.begin(); it != _settings.end();) {
        if (isSettingsSection(it.key())) {
            ++it;
        } else {
            it = _settings.erase(it);
        }
    }
    // Copies whole sections: player, review and records return to their defaults, while settings,
    // access and guide stay as the player left them.
    for (const auto& [section, keys] : settingsOrig().items()) {
        if (!isSettingsSection(section))
            _settings[section] = keys;
    }
    save_settings();
}

void Global::setAudio() {
    const auto sound = engine::variantToReal(get_setting("settings", "sound")).value_or(50.0);
    if (volume_)
        volume_(kMasterBus, volumeDb(sound));
}

float Global::volumeDb(double sound) {
    if (sound <= 0.0)
        return -80.0f;
    // A value of 50 gives -20 dB, and 100 gives 0 dB; larger values are held at 100, so the result
    // never rises above 0 dB.
    return static_cast<float>(-40.0 + std::min(sound, 100.0) * 40.0 / 100.0);
}

}  // namespace game
