/*
 * Decoded chunks are kept in a vector whose index is the SoundId, and each play takes one of a
 * fixed set of mixer channels. Since channels are reused, callers get an ever-growing voice
 * number, and channelVoices_ tells which voice a channel last started. The master gain is applied
 * to the mixed samples on the audio thread when the output is 16-bit, and otherwise through the
 * mixer's own master volume.
 */
#include "engine/audio/mixer_audio_backend.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/mixer_library.hpp"
#include "engine/core/log.hpp"
#include "engine/io/resource_error.hpp"
#include "engine/platform/sdl/sdl_library.hpp"

namespace engine {

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mixerLibrary().Mix_FreeChunk(chunk);
}

MixerAudioBackend::MixerAudioBackend() : sdl_(sdlLibrary()), mix_(mixerLibrary()) {
    if (sdl_.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio: ") + sdl_.SDL_GetError());
    mix_.Mix_Init(MIX_INIT_OGG);
    if (mix_.Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls, which could replace SDL's error text.
        const std::string why = sdl_.SDL_GetError();
        mix_.Mix_Quit();
        sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + why);
    }
    mix_.Mix_AllocateChannels(kChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with another format than the one asked for, and applyMasterGain()
    // can only read native 16-bit samples.
    mix_.Mix_QuerySpec(&frequency, &format, &channels);
    // The master bus is a gain on the final mix, so that quiet settings (-40 dB and below)
    // keep their steps; the mixer's own master volume has only 128.
    if (format == AUDIO_S16SYS) {
        mix_.Mix_SetPostMix(&MixerAudioBackend::applyMasterGain, this);
        postMix_ = true;
    }
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback ends and the callback is removed before the chunks are freed, so the audio thread
    // no longer uses them or this object; the chunks in turn go before the mixer closes.
    mix_.Mix_HaltChannel(-1);
    if (postMix_)
        mix_.Mix_SetPostMix(nullptr, nullptr);
    chunks_.clear();
    mix_.Mix_CloseAudio();
    mix_.Mix_Quit();
    sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::applyMasterGain(void* self, std::uint8_t* stream, int length) {
    const float gain = static_cast<MixerAudioBackend*>(self)->masterGain_.load();
    if (gain >= 1.0f)
        return;
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(std::lround(static_cast<float>(samples[i]) * gain));
}

void MixerAudioBackend::setMasterGain(float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    masterGain_ = gain;
    // The fallback has coarse steps: 0.5 becomes 64 of 128, while 0.001 rounds to 0.
    if (!postMix_)
        mix_.Mix_MasterVolume(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

AudioBackend::SoundId MixerAudioBackend::load(const std::string& name,
                                              std::span<const std::uint8_t> bytes) {
    // The 1 passed to Mix_LoadWAV_RW makes it close the stream, on failure as well.
    SDL_RWops* rw = sdl_.SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? mix_.Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        throw ResourceError(name,
                            std::string("not a playable sound (") + sdl_.SDL_GetError() + ")");
    const auto id = static_cast<SoundId>(chunks_.size());
    chunks_.emplace_back(chunk);
    return id;
}

AudioBackend::VoiceId MixerAudioBackend::play(SoundId sound, float gain) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= chunks_.size())
        return 0;
    // Channel -1 asks for a free one; when all 16 are busy the play fails and no older sound is
    // cut.
    const int channel = mix_.Mix_PlayChannel(-1, chunks_[static_cast<std::size_t>(sound)].get(), 0);
    if (channel < 0 || channel >= kChannels) {
        logWarn("audio", std::string("sound not played: ") + sdl_.SDL_GetError());
        return 0;
    }
    // A channel keeps its volume from one sound to the next, so it is set at every play.
    mix_.Mix_Volume(channel,
                    static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const VoiceId voice = nextVoice_++;
    channelVoices_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
    // Idle channels hold 0, so without this check voice 0 would match one of them.
    if (voice == 0)
        return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoices_[static_cast<std::size_t>(c)] == voice)
            return c;
    return -1;
}

// A voice whose channel was taken over by a newer one is no longer found, so a late stop cannot
// halt the newer sound.
void MixerAudioBackend::stop(VoiceId voice) {
    const int channel = channelOf(voice);
    if (channel >= 0) {
        mix_.Mix_HaltChannel(channel);
        channelVoices_[static_cast<std::size_t>(channel)] = 0;
    }
}

bool MixerAudioBackend::playing(VoiceId voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && mix_.Mix_Playing(channel) != 0;
}

std::unique_ptr<AudioBackend> openSoundOutput() {
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
