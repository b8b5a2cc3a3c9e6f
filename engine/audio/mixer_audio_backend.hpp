#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;
struct SdlLibrary;

// Sound through SDL_mixer. Throws std::runtime_error when SDL_mixer is missing or no audio
// device can be opened; the caller then goes on silent.
class MixerAudioBackend : public AudioBackend {
  public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool audible() const override { return true; }
    void setMasterGain(float gain) override;
    SoundId load(const std::string& name, std::span<const std::uint8_t> bytes) override;
    VoiceId play(SoundId sound, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    static void applyMasterGain(void* self, std::uint8_t* stream, int length);
    int channelOf(VoiceId voice) const;

    static constexpr int kChannels = 16;
    const SdlLibrary& sdl_;
    const MixerLibrary& mix_;
    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    // The voice last started on each channel: a voice is playing only while its channel is
    // still playing it.
    std::vector<VoiceId> channelVoices_ = std::vector<VoiceId>(kChannels, 0);
    VoiceId nextVoice_ = 1;
    // Read by the audio thread for every mixed block.
    std::atomic<float> masterGain_{1.0f};
    bool postMix_ = false;
};

}  // namespace engine
