#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/io/resource_cache.hpp"

namespace engine {

// The game's sound service: the volume of the master bus and the backend the sound players
// play through. It must outlive its players.
class Audio {
  public:
    static constexpr int kMasterBus = 0;

    // Through the sound card, or silent when there is none or `silent` is asked (headless
    // runs): the game plays on either way.
    static std::unique_ptr<AudioBackend> makeBackend(bool silent);

    using BackendOpener = std::function<std::unique_ptr<AudioBackend>()>;

    Audio(ResourceCache& resources, std::unique_ptr<AudioBackend> backend);
    // The backend made by `open` when the first sound is asked for: a run that plays nothing
    // (the main menu, a headless one) never opens the sound card nor loads its libraries.
    Audio(ResourceCache& resources, BackendOpener open);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Decibels relative to full volume: 0 is full, -80 is silence. Only the master bus exists;
    // another bus number, or a value that is not a number, is logged and ignored. Above 0 dB
    // is taken as 0 dB, since the mix cannot be louder than full.
    void setBusVolumeDb(int bus, float db);
    float busVolumeDb(int bus) const;

    // The sound of a resource file, decoded the first time it is asked for. Throws
    // ResourceError naming the file.
    AudioBackend::SoundId sound(std::string_view path);

    // Opened first when it was deferred.
    AudioBackend& backend();
    ResourceCache& resources() { return resources_; }

  private:
    ResourceCache& resources_;
    BackendOpener open_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioBackend::SoundId, std::less<>> sounds_;
    float masterDb_ = 0.0f;
};

// One sound, played on demand, like a button's click. Stops its sound when destroyed.
class SoundPlayer {
  public:
    explicit SoundPlayer(Audio& audio);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // A WAV or Ogg Vorbis file of the resources. Throws ResourceError naming the file.
    void load(std::string_view path);
    bool loaded() const { return sound_ >= 0; }
    // This player's own volume, on top of the master bus.
    void setVolumeDb(float db);
    float volumeDb() const { return volumeDb_; }

    // Starts the sound from the beginning, cutting the previous play of this player short.
    void play();
    void stop();
    bool playing() const;

  private:
    Audio& audio_;
    AudioBackend::SoundId sound_ = -1;
    AudioBackend::VoiceId voice_ = 0;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
