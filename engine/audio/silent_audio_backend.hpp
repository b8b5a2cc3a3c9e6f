#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Plays nothing and remembers what it was asked to play. Sounds are checked as the mixer
// would take them (a WAV or Ogg file by its signature), so that a broken sound file is found
// in a headless run too. A voice ends at once: nothing is heard.
class SilentAudioBackend : public AudioBackend {
  public:
    struct Played {
        std::string sound;
        float gain;
    };

    bool audible() const override { return false; }
    void setMasterGain(float gain) override { masterGain_ = gain; }
    float masterGain() const { return masterGain_; }
    SoundId load(const std::string& name, std::span<const std::uint8_t> bytes) override;
    VoiceId play(SoundId sound, float gain) override;
    void stop(VoiceId) override {}
    bool playing(VoiceId) const override { return false; }

    const std::vector<Played>& played() const { return played_; }

  private:
    float masterGain_ = 1.0f;
    std::vector<std::string> names_;
    std::vector<Played> played_;
};

}  // namespace engine
