/*
 * Audio turns resource paths into backend sound ids and keeps the master volume; each SoundPlayer
 * holds one id and the voice it last started. A play goes from the player through
 * Audio::backend(), which opens a deferred backend at its first use. Decibels are kept here and
 * become linear gains only when handed to the backend.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// -20 dB gives 0.1 and -40 dB gives 0.01; -80 dB and below give exactly 0 and not a tiny
// remainder.
float gainOf(float db) {
    return db <= -80.0f ? 0.0f : std::pow(10.0f, std::min(db, 0.0f) / 20.0f);
}

}  // namespace

std::unique_ptr<AudioBackend> Audio::makeBackend(bool silent) {
    if (!silent) {
        try {
            return openSoundOutput();
        } catch (const std::exception& e) {
            logWarn("audio", std::string(e.what()) + "; playing without sound");
        }
    }
    return std::make_unique<SilentAudioBackend>();
}

Audio::Audio(ResourceCache& resources, std::unique_ptr<AudioBackend> backend)
    : resources_(resources), backend_(std::move(backend)) {
    backend_->setMasterGain(1.0f);
}

Audio::Audio(ResourceCache& resources, BackendOpener open)
    : resources_(resources), open_(std::move(open)) {}

AudioBackend& Audio::backend() {
    if (!backend_) {
        backend_ = open_();
        // Volume changes made before the opening reached only masterDb_, so they are applied here.
        backend_->setMasterGain(gainOf(masterDb_));
    }
    return *backend_;
}

void Audio::setBusVolumeDb(int bus, float db) {
    if (bus != kMasterBus) {
        logWarn("audio", "no audio bus " + std::to_string(bus) + "; only the master bus (0)");
        return;
    }
    if (!std::isfinite(db)) {
        logWarn("audio",
                "bus volume is not a number; kept at " + std::to_string(masterDb_) + " dB");
        return;
    }
    masterDb_ = std::min(db, 0.0f);
    if (backend_)
        backend_->setMasterGain(gainOf(masterDb_));
}

float Audio::busVolumeDb(int bus) const {
    return bus == kMasterBus ? masterDb_ : 0.0f;
}

AudioBackend::SoundId Audio::sound(std::string_view path) {
    if (auto it = sounds_.find(path); it != sounds_.end())
        return it->second;
    const auto bytes = resources_.bytes(path);
    const AudioBackend::SoundId id =
        backend().load(resources_.root().resolve(path).string(), *bytes);
    // Stored only after a successful load: a file that throws is tried again at the next request.
    sounds_.emplace(std::string(path), id);
    return id;
}

SoundPlayer::SoundPlayer(Audio& audio) : audio_(audio) {}

SoundPlayer::~SoundPlayer() {
    stop();
}

// If the new sound throws, the player is stopped but keeps its former sound.
void SoundPlayer::load(std::string_view path) {
    stop();
    sound_ = audio_.sound(path);
}

void SoundPlayer::setVolumeDb(float db) {
    if (std::isfinite(db))
        volumeDb_ = std::min(db, 0.0f);
}

void SoundPlayer::play() {
    if (!loaded()) {
        logWarn("audio", "play() of a sound player with no sound loaded");
        return;
    }
    stop();
    voice_ = audio_.backend().play(sound_, gainOf(volumeDb_));
}

// The check on 0 also keeps a player that never played from opening a deferred backend when it is
// destroyed.
void SoundPlayer::stop() {
    if (voice_ != 0)
        audio_.backend().stop(voice_);
    voice_ = 0;
}

bool SoundPlayer::playing() const {
    return voice_ != 0 && audio_.backend().playing(voice_);
}

}  // namespace engine
