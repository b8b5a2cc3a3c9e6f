#pragma once

#include "engine/audio/audio_backend.hpp"

namespace engine {

// Sound through the browser's WebAudio: each sound is decoded by the browser once (in the
// background; a voice asked for before its sound is ready starts when it is), every voice runs
// through its own gain and then the master gain, as the desktop's mixer does. A browser lets a
// page make sound only after the player touched it: the context starts on the first touch.
class WebAudioBackend : public AudioBackend {
  public:
    WebAudioBackend();

    bool audible() const override { return true; }
    void setMasterGain(float gain) override;
    SoundId load(const std::string& name, std::span<const std::uint8_t> bytes) override;
    VoiceId play(SoundId sound, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;

  private:
    int sounds_ = 0;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
