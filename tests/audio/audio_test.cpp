/*
 * Checks sound playback through SoundPlayer and Audio, down to what reaches the backend. Most
 * tests use a silent backend that records each play with its gain, so volumes and play order can
 * be compared as numbers. Others run the SDL mixer backend on SDL's dummy driver, which needs no
 * sound card. In both cases Audio owns the backend, and players are built on an Audio that must
 * outlive them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer_audio_backend.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// The order of the members matters: silent is taken from b before audio moves b away, and
// resources exists before audio is given it. The raw pointer is valid only as long as audio, which
// owns the backend.
struct SilentFixture {
    ResourceCache resources{ResourceRoot(ATLASTAP_TEST_FIXTURES "/audio")};
    SilentAudioBackend* silent;
    Audio audio;

    SilentFixture() : SilentFixture(std::make_unique<SilentAudioBackend>()) {}
    explicit SilentFixture(std::unique_ptr<SilentAudioBackend> b)
        : silent(b.get()), audio(resources, std::move(b)) {}
};

TEST(Audio, MasterBusVolumeInDecibels) {
    SilentFixture f;
    LogCapture quiet([](LogLevel, std::string_view, std::string_view) {});
    const struct {
        float db;
        float expectedDb;
        float gain;
    } cases[] = {
        {0.0f, 0.0f, 1.0f},          {-20.0f, -20.0f, 0.1f}, {-40.0f, -40.0f, 0.01f},
        {-39.6f, -39.6f, 0.010471f}, {-80.0f, -80.0f, 0.0f}, {6.0f, 0.0f, 1.0f},
    };
    // Gain is 10^(dB/20), so -39.6 dB gives 0.010471. At -80 dB the formula would give 0.0001, but
    // the gain must be 0, and the 1e-5 tolerance tells the two apart. +6 dB is held at 0 dB.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        f.audio.setBusVolumeDb(Audio::kMasterBus, c.db);
        EXPECT_FLOAT_EQ(f.audio.busVolumeDb(0), c.expectedDb);
        EXPECT_NEAR(f.silent->masterGain(), c.gain, 1e-5f);
    }
    f.audio.setBusVolumeDb(0, -20.0f);
    // Neither NaN nor a volume for bus 3 may disturb the -20 dB set on the master bus.
    f.audio.setBusVolumeDb(0, std::nanf(""));
    f.audio.setBusVolumeDb(3, -60.0f);
    EXPECT_FLOAT_EQ(f.audio.busVolumeDb(0), -20.0f);
    EXPECT_NEAR(f.silent->masterGain(), 0.1f, 1e-6f);
}

TEST(Audio, SilentBackendRecordsWhatWasPlayed) {
    SilentFixture f;
    SoundPlayer click(f.audio);
    SoundPlayer tone(f.audio);
    click.load("sound/click.wav");
    tone.load("sound/tone.ogg");
    tone.setVolumeDb(-6.0f);
    click.play();
    tone.play();
    click.play();
    EXPECT_FALSE(click.playing());
    ASSERT_EQ(f.silent->played().size(), 3u);
    EXPECT_TRUE(f.silent->played()[0].sound.ends_with("sound/click.wav"));
    EXPECT_TRUE(f.silent->played()[1].sound.ends_with("sound/tone.ogg"));
    // The player's own -6 dB arrives as 10^(-6/20), about 0.501.
    EXPECT_NEAR(f.silent->played()[1].gain, 0.501f, 1e-3f);

    SoundPlayer empty(f.audio);
    int warnings = 0;
    LogCapture capture(
        [&](LogLevel l, std::string_view, std::string_view) { warnings += l == LogLevel::Warn; });
    // Playing with nothing loaded warns once and adds no entry, so the count stays at 3.
    empty.play();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(f.silent->played().size(), 3u);
}

TEST(Audio, DeferredBackendOpensAtTheFirstSoundWithTheVolumeSetBefore) {
    ResourceCache resources{ResourceRoot(ATLASTAP_TEST_FIXTURES "/audio")};
    int opened = 0;
    // Null until the factory below runs, so it is read only after a sound has been loaded.
    SilentAudioBackend* silent = nullptr;
    Audio audio(resources, [&]() -> std::unique_ptr<AudioBackend> {
        ++opened;
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        return backend;
    });
    // Set while there is no backend yet: the level has to be kept and handed over on opening,
    // which the 0.1 gain below confirms.
    audio.setBusVolumeDb(Audio::kMasterBus, -20.0f);
    SoundPlayer click(audio);
    EXPECT_FALSE(click.playing());
    EXPECT_EQ(opened, 0) << "nothing asked for a sound yet";
    click.load("sound/click.wav");
    click.play();
    SoundPlayer tone(audio);
    tone.load("sound/tone.ogg");
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(silent->masterGain(), 0.1f, 1e-6f);
    ASSERT_EQ(silent->played().size(), 1u);
    audio.setBusVolumeDb(Audio::kMasterBus, -40.0f);
    EXPECT_NEAR(silent->masterGain(), 0.01f, 1e-6f);
}

TEST(Audio, BrokenOrMissingSoundNamesTheFile) {
    // The same files fail on both backends, so a headless run finds what the game would.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::unique_ptr<AudioBackend>> backends;
    backends.push_back(std::make_unique<SilentAudioBackend>());
    backends.push_back(std::make_unique<MixerAudioBackend>());
    ResourceCache resources{ResourceRoot(ATLASTAP_TEST_FIXTURES "/audio")};
    for (auto& backend : backends) {
        // Asked before the move below, which leaves this pointer null.
        SCOPED_TRACE(backend->audible() ? "mixer" : "silent");
        Audio audio(resources, std::move(backend));
        SoundPlayer player(audio);
        for (const char* path : {"sound/broken.wav", "sound/absent.wav"}) {
            try {
                player.load(path);
                ADD_FAILURE() << path << " loaded";
            } catch (const ResourceError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        }
        EXPECT_FALSE(player.loaded());
    }
}

TEST(Audio, MixerPlaysAndStopsOnADummyDevice) {
    // Set before the mixer backend is made, since SDL reads the variable when it opens audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ResourceCache resources{ResourceRoot(ATLASTAP_TEST_FIXTURES "/audio")};
    Audio audio(resources, std::make_unique<MixerAudioBackend>());
    ASSERT_TRUE(audio.backend().audible());
    audio.setBusVolumeDb(0, -20.0f);
    SoundPlayer tone(audio);
    tone.load("sound/tone.ogg");  // 0.3 s
    tone.play();
    EXPECT_TRUE(tone.playing());
    tone.stop();
    EXPECT_FALSE(tone.playing());

    SoundPlayer click(audio);
    click.load("sound/click.wav");  // 0.05 s
    click.play();
    // The sound ends in real time, so the test polls; the deadline keeps a sound that never ends
    // from hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (click.playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(click.playing()) << "a short sound ends by itself";
}

}  // namespace
}  // namespace engine
