/*
 * Loading checks a file's signature and stores its name, whose index is the SoundId; playing
 * appends that name and its gain to a list that callers can inspect.
 */
#include "engine/audio/silent_audio_backend.hpp"

#include <cstring>

#include "engine/io/resource_error.hpp"

namespace engine {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* magic) {
    const std::size_t n = std::strlen(magic);
    // The size is compared first, so short data is refused without being read past its end.
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

}  // namespace

AudioBackend::SoundId SilentAudioBackend::load(const std::string& name,
                                               std::span<const std::uint8_t> bytes) {
    // A WAV of exactly 44 bytes is refused; 45 bytes pass.
    const bool wav =
        startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE") && bytes.size() > 44;
    const bool ogg = startsWith(bytes, 0, "OggS");
    if (!wav && !ogg)
        throw ResourceError(name, "not a WAV or Ogg Vorbis sound");
    const auto id = static_cast<SoundId>(names_.size());
    names_.push_back(name);
    return id;
}

AudioBackend::VoiceId SilentAudioBackend::play(SoundId sound, float gain) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= names_.size())
        return 0;
    played_.push_back({names_[static_cast<std::size_t>(sound)], gain});
    // The count after the append starts at 1, which keeps 0 for a refused play.
    return played_.size();
}

}  // namespace engine
