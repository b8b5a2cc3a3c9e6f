/*
 * The C++ class hands out sound and voice numbers, and the EM_JS functions keep the browser
 * objects under those numbers in Module.atlastapAudio. Loading stores a promise of the decoded
 * buffer, and playing chains onto it, so a play never waits. A voice counts as playing while it
 * has an entry in the voices map, from the request until it ends or is stopped.
 */
#include "engine/audio/web/web_audio_backend.hpp"

#include <stdexcept>

#include <emscripten/emscripten.h>

#include "engine/audio/silent_audio_backend.hpp"

namespace engine {

namespace {

// Module.atlastapAudio: {context, master, sounds: [Promise of AudioBuffer], voices: Map}.
EM_JS(int, atlastap_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context();
    const master = context.createGain();
    master.connect(context.destination);
    Module.atlastapAudio = {context: context, master: master, sounds: [], voices: new Map()};
    const resume = () => { if (context.state !== "running") context.resume(); };
    for (const type of ["touchend", "mouseup", "keydown"])
        window.addEventListener(type, resume, {capture: true});
    return 1;
});

EM_JS(void, atlastap_audio_master_gain, (float gain), {
    Module.atlastapAudio.master.gain.value = gain;
});

// The bytes are copied out of the program's memory because decodeAudioData takes over the buffer
// it is given and works on after this call returns. A decoding failure resolves to null instead of
// rejecting, so that plays waiting on the promise still run and can drop their voice.
EM_JS(void, atlastap_audio_load, (int sound, const unsigned char* bytes, int size), {
    const audio = Module.atlastapAudio;
    const copy = HEAPU8.slice(bytes, bytes + size).buffer;
    audio.sounds[sound] = new Promise((done) => audio.context.decodeAudioData(copy, done, () => {
        console.warn("audio: sound " + sound + " cannot be decoded by this browser");
        done(null);
    }));
});

// The null entry marks a voice that waits for its buffer. If stop() removes it meanwhile, the
// callback finds no entry and starts nothing.
EM_JS(void, atlastap_audio_play, (int sound, double voice, float gain), {
    const audio = Module.atlastapAudio;
    audio.voices.set(voice, null);
    audio.sounds[sound].then((buffer) => {
        if (!buffer || !audio.voices.has(voice)) { audio.voices.delete(voice); return; }
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        const level = audio.context.createGain();
        level.gain.value = gain;
        source.connect(level).connect(audio.master);
        source.onended = () => audio.voices.delete(voice);
        audio.voices.set(voice, source);
        source.start();
    });
});

// A waiting voice has no source yet, so removing its entry is the whole stop. For a started one,
// onended later deletes the same entry again, which does nothing.
EM_JS(void, atlastap_audio_stop, (double voice), {
    const audio = Module.atlastapAudio;
    const source = audio.voices.get(voice);
    audio.voices.delete(voice);
    if (source) source.stop();
});

EM_JS(int, atlastap_audio_playing, (double voice), {
    return Module.atlastapAudio.voices.has(voice) ? 1 : 0;
});

}  // namespace

WebAudioBackend::WebAudioBackend() {
    // Audio::makeBackend() catches this and falls back to the silent backend.
    if (atlastap_audio_open() == 0)
        throw std::runtime_error("this browser has no WebAudio");
}

void WebAudioBackend::setMasterGain(float gain) {
    atlastap_audio_master_gain(gain);
}

AudioBackend::SoundId WebAudioBackend::load(const std::string& name,
                                            std::span<const std::uint8_t> bytes) {
    // The same check as every backend's, at once: the browser's decoding reports late.
    SilentAudioBackend{}.load(name, bytes);
    // The number is taken only after the check has passed, so a refused file uses none up.
    const SoundId id = sounds_++;
    atlastap_audio_load(id, bytes.data(), static_cast<int>(bytes.size()));
    return id;
}

AudioBackend::VoiceId WebAudioBackend::play(SoundId sound, float gain) {
    if (sound < 0 || sound >= sounds_)
        return 0;
    const VoiceId voice = nextVoice_++;
    // JavaScript numbers are doubles, which hold whole numbers exactly up to 2^53.
    atlastap_audio_play(sound, static_cast<double>(voice), gain);
    return voice;
}

void WebAudioBackend::stop(VoiceId voice) {
    atlastap_audio_stop(static_cast<double>(voice));
}

bool WebAudioBackend::playing(VoiceId voice) const {
    return atlastap_audio_playing(static_cast<double>(voice)) != 0;
}

std::unique_ptr<AudioBackend> openSoundOutput() {
    return std::make_unique<WebAudioBackend>();
}

}  // namespace engine
