#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Where sounds go: a sound card through SDL_mixer, or nowhere (tests, the driver, a machine
// without sound). Gains are linear, 0 to 1.
class AudioBackend {
  public:
    using SoundId = int;
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;

    virtual bool audible() const = 0;
    virtual void setMasterGain(float gain) = 0;
    // Decodes a WAV or Ogg Vorbis file; Audio asks once per file. Throws ResourceError naming
    // the file when the data is not a sound.
    virtual SoundId load(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
    // 0 when the sound could not be started.
    virtual VoiceId play(SoundId sound, float gain) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool playing(VoiceId voice) const = 0;
};

// The build's sound output: the sound card through SDL_mixer on the desktop, WebAudio in the
// browser build. Throws std::runtime_error when there is none.
std::unique_ptr<AudioBackend> openSoundOutput();

}  // namespace engine
