// The game's sounds, checked without listening: each effect rendered as the window makes it and
// measured: its length, its loudest sample, silence at both ends, and its character through the
// spectrum's centroid (where its energy sits, in Hz) and its envelope. The music loops, the
// pitched copies and the silent start without an audio device.
#include "engine/scene/Log.h"
#include "engine/services/SoundService.h"
#include "frontend/sdl/SdlSound.h"
#include "frontend/sdl/SoundBook.h"
#include "frontend/sdl/Synth.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using engine::Sound;
using frontend::synth::Render;

constexpr int rate = 44100;

std::vector<float> Effect(Sound sound) {
    return Render(frontend::EffectRecipe(sound), rate);
}

float Milliseconds(const std::vector<float>& sound) {
    return 1000.0f * static_cast<float>(sound.size()) / rate;
}

float Peak(const std::vector<float>& sound, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, sound.size()); ++i) {
        peak = std::max(peak, std::fabs(sound[i]));
    }
    return peak;
}

// The centroid of the power spectrum of a stretch of the sound (Hann-windowed), in Hz.
float Centroid(const std::vector<float>& sound, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, sound.size());
    std::size_t size = 1;
    while (size < to - from) {
        size *= 2;
    }
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = from; i < to; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i - from) /
                                                   static_cast<double>(to - from));
        bins[i - from] = static_cast<double>(sound[i]) * window;
    }
    // An iterative radix-2 transform.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(bins[i], bins[j]);
        }
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> turn =
            std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> even = bins[start + k];
                const std::complex<double> odd = bins[start + k + length / 2] * w;
                bins[start + k] = even + odd;
                bins[start + k + length / 2] = even - odd;
            }
        }
    }
    double weighted = 0.0;
    double total = 0.0;
    for (std::size_t k = 1; k < size / 2; ++k) {
        const double magnitude = std::norm(bins[k]); // power
        weighted += magnitude * static_cast<double>(k) * rate / static_cast<double>(size);
        total += magnitude;
    }
    return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

// What each effect should be: at most this long, its energy within this band, and which way
// its pitch goes from its first half to its second (+1 up, -1 down, 0 either).
struct EffectCase {
    Sound sound;
    float maxMs;      // ms
    float lowCentre;  // Hz
    float highCentre; // Hz
    int direction;
};

const EffectCase effectCases[] = {
    {Sound::CardLift, 120, 500, 1000, +1}, // a short blip going up
    {Sound::CardLand, 120, 0, 400, 0},     // a low knock
    {Sound::CardBack, 120, 500, 1000, -1}, // the blip going down
    {Sound::Match, 700, 1200, 3000, 0},    // bright bells
    {Sound::Mismatch, 400, 0, 400, 0},     // a low buzz
    {Sound::Freeze, 800, 2000, 6000, 0},   // glassy and high
    {Sound::Rewind, 800, 300, 1000, 0},    // a wobbling sweep
    {Sound::Bomb, 800, 0, 600, 0},         // a deep boom
    {Sound::LifeLost, 700, 300, 800, -1},  // falling notes
    {Sound::Tick, 60, 1500, 4000, 0},      // a click, over well before the next second
    {Sound::Win, 1200, 600, 1500, 0},      // a fanfare, over within the music's duck
    {Sound::Star, 400, 600, 1200, 0},      // a bell note, over before the next star pops
    {Sound::Loss, 1200, 0, 400, -1},       // a slow fall
    {Sound::Button, 60, 500, 1200, 0},     // a tiny pop
    {Sound::Tab, 120, 700, 1500, +1},      // two steps up
    {Sound::Coin, 250, 2000, 4000, 0},     // a bright ping, short enough for a stream of coins
};

TEST(SoundEffects, EachHasItsLengthItsLevelSilentEndsAndItsCharacter) {
    ASSERT_EQ(std::size(effectCases), static_cast<std::size_t>(engine::soundCount));
    const auto fade = static_cast<std::size_t>(0.002f * rate);
    for (const EffectCase& expected : effectCases) {
        SCOPED_TRACE(std::string(engine::SoundName(expected.sound)));
        const frontend::synth::Recipe recipe = frontend::EffectRecipe(expected.sound);
        const std::vector<float> sound = Render(recipe, rate);
        ASSERT_GT(sound.size(), 4 * fade);
        EXPECT_GE(Milliseconds(sound), 25.0f);
        EXPECT_LE(Milliseconds(sound), expected.maxMs);
        EXPECT_NEAR(Milliseconds(sound), 1000.0f * frontend::synth::Length(recipe), 1.0f);
        // Loud as meant, never beyond full scale.
        EXPECT_NEAR(Peak(sound), recipe.peak, 1e-4f);
        EXPECT_LE(Peak(sound), 0.5f);
        // Silent at both ends, and no jump there: within 2 ms of either end the sound stays
        // under a straight ramp from silence to its peak.
        EXPECT_EQ(sound.front(), 0.0f);
        EXPECT_EQ(sound.back(), 0.0f);
        for (std::size_t i = 0; i < fade; ++i) {
            const float bound = recipe.peak * static_cast<float>(i) / static_cast<float>(fade) + 1e-6f;
            ASSERT_LE(std::fabs(sound[i]), bound) << "sample " << i << " from the start";
            ASSERT_LE(std::fabs(sound[sound.size() - 1 - i]), bound) << "sample " << i << " from the end";
        }
        // It dies away rather than stopping: its last tenth is under a third of its peak.
        EXPECT_LT(Peak(sound, sound.size() * 9 / 10), recipe.peak / 3.0f);
        // Where its energy sits, and which way it goes.
        const float centre = Centroid(sound);
        EXPECT_GE(centre, expected.lowCentre);
        EXPECT_LE(centre, expected.highCentre);
        const float first = Centroid(sound, 0, sound.size() / 2);
        const float second = Centroid(sound, sound.size() / 2);
        if (expected.direction > 0) {
            EXPECT_GT(second, first * 1.1f);
        } else if (expected.direction < 0) {
            EXPECT_LT(second, first / 1.1f);
        }
    }
}

TEST(SoundEffects, TheBusiestMomentsStayUnderFullScaleOverTheMusic) {
    // What sounds together in play: the last card landing as its match flies, with a coin in;
    // a bomb in the middle of a match and a tap; the win with a star and a coin; a life lost
    // while a mismatch empties the bar and a card lifts.
    const std::vector<std::vector<Sound>> moments{
        {Sound::CardLand, Sound::Match, Sound::Coin},
        {Sound::Bomb, Sound::Match, Sound::CardLift},
        {Sound::Win, Sound::Star, Sound::Coin},
        {Sound::LifeLost, Sound::Mismatch, Sound::CardLift},
    };
    float musicPeak = 0.0f;
    for (const engine::Music music : {engine::Music::Home, engine::Music::Play}) {
        musicPeak = std::max(musicPeak, frontend::MusicRecipe(music).recipe.peak);
    }
    for (const auto& moment : moments) {
        std::vector<float> sum;
        for (const Sound sound : moment) {
            const std::vector<float> effect = Effect(sound);
            sum.resize(std::max(sum.size(), effect.size()), 0.0f);
            for (std::size_t i = 0; i < effect.size(); ++i) {
                sum[i] += effect[i];
            }
        }
        EXPECT_LT(Peak(sum) + musicPeak, 1.0f) << engine::SoundName(moment.front());
    }
}

TEST(SoundEffects, APitchedCopyIsHigherAndShorterByThePitch) {
    const std::vector<float> match = Effect(Sound::Match);
    for (const float pitch : {0.75f, 1.26f, 2.0f}) {
        SCOPED_TRACE(pitch);
        const std::vector<float> pitched = frontend::synth::Resample(match, pitch);
        EXPECT_NEAR(static_cast<float>(pitched.size()), static_cast<float>(match.size()) / pitch, 1.0f);
        EXPECT_NEAR(Centroid(pitched) / Centroid(match), pitch, pitch * 0.05f);
        EXPECT_LE(Peak(pitched), Peak(match));
    }
}

TEST(SoundMusic, EachLoopIsWholeBarsQuieterThanTheEffectsAndJoinsWithoutASeam) {
    float quietestEffect = 1.0f;
    for (const Sound sound : engine::AllSounds()) {
        quietestEffect = std::min(quietestEffect, frontend::EffectRecipe(sound).peak);
    }
    std::map<engine::Music, float> centres;
    for (const auto& [music, bar] :
         {std::pair{engine::Music::Home, 2.5f}, std::pair{engine::Music::Play, 2.0f}}) {
        SCOPED_TRACE(static_cast<int>(music));
        const frontend::LoopRecipe recipe = frontend::MusicRecipe(music);
        EXPECT_FLOAT_EQ(recipe.seconds, 4.0f * bar);
        const std::vector<float> loop = frontend::synth::RenderLoop(recipe.recipe, recipe.seconds, rate / 2);
        ASSERT_EQ(loop.size(), static_cast<std::size_t>(recipe.seconds * rate / 2));
        EXPECT_NEAR(Peak(loop), recipe.recipe.peak, 1e-4f);
        EXPECT_LT(Peak(loop), quietestEffect * 0.75f);
        // Played round, the step from the last sample to the first is no bigger than the
        // steps inside the loop.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < loop.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(loop[i] - loop[i - 1]));
        }
        EXPECT_LE(std::fabs(loop.front() - loop.back()), largestStep);
        // Sounding all the way through: no stretch of a quarter second is silent.
        const std::size_t quarter = loop.size() / static_cast<std::size_t>(recipe.seconds * 4.0f);
        for (std::size_t at = 0; at + quarter <= loop.size(); at += quarter) {
            ASSERT_GT(Peak(loop, at, at + quarter), recipe.recipe.peak / 20.0f) << "at sample " << at;
        }
        centres[music] = Centroid(loop);
    }
    EXPECT_NE(centres[engine::Music::Home], centres[engine::Music::Play]);
    EXPECT_TRUE(frontend::MusicRecipe(engine::Music::None).recipe.voices.empty());
}

// With SDL's "dummy" audio driver (no device) the game plays silently and says so once.
TEST(SdlSoundTest, WithoutAnAudioDeviceItStaysSilentAndSaysSoOnce) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    {
        frontend::SdlSound sound;
        EXPECT_FALSE(sound.Open());
        EXPECT_FALSE(sound.IsOpen());
        sound.PlayMusic(engine::Music::Home);
        sound.Play(Sound::Match, 1.5f);
        sound.SetMuted(true);
        EXPECT_TRUE(sound.Muted());
        EXPECT_EQ(sound.StreamSeconds(), 0.0);
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].text.find("plays silently"), std::string::npos) << log.Entries()[0].text;
    if (before != nullptr) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// An environment variable set for one test, and put back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> before_;
};

// Waits (with a generous limit of wall time) until the device has been sent `seconds` of sound.
bool WaitForStream(const frontend::SdlSound& sound, double seconds) {
    for (int waited = 0; waited < 10000 && sound.StreamSeconds() < seconds; waited += 5) {
        SDL_Delay(5);
    }
    return sound.StreamSeconds() >= seconds;
}

// SDL's "disk" driver writes what the device would play to a file, as it plays.
TEST(SdlSoundTest, OnADeviceTheMusicFadesInMuteAndPauseSilenceItAndEffectsSoundOverIt) {
    engine::testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "audio.raw";
    const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    const ScopedVariable output("SDL_DISKAUDIOFILE", file.string());
    engine::LogCapture log;
    frontend::SdlSound sound;
    if (!sound.Open()) {
        GTEST_SKIP() << "SDL has no disk audio driver here";
    }
    EXPECT_GT(sound.MakingSeconds(), 0.0);
    struct Stretch {
        double from = 0.0; // seconds of sound
        double to = 0.0;
    };
    ASSERT_TRUE(WaitForStream(sound, 0.3));
    const Stretch beforeMusic{0.0, 0.25};
    const double musicAsked = sound.StreamSeconds();
    sound.PlayMusic(engine::Music::Home);
    ASSERT_TRUE(WaitForStream(sound, musicAsked + 1.3));
    const Stretch music{musicAsked + 1.0, musicAsked + 1.3}; // after the 0.8 s fade-in
    const double mutedAt = sound.StreamSeconds();
    sound.SetMuted(true);
    sound.Play(Sound::Match); // muted: not heard
    ASSERT_TRUE(WaitForStream(sound, mutedAt + 0.5));
    const Stretch muted{mutedAt + 0.15, mutedAt + 0.5};
    sound.SetMuted(false);
    const double effectAt = sound.StreamSeconds();
    sound.Play(Sound::Bomb);
    ASSERT_TRUE(WaitForStream(sound, effectAt + 0.3));
    const Stretch effect{effectAt, effectAt + 0.3};
    const double pausedAt = sound.StreamSeconds();
    sound.Pause();
    ASSERT_TRUE(WaitForStream(sound, pausedAt + 0.5));
    const Stretch paused{pausedAt + 0.15, pausedAt + 0.5};
    const int deviceRate = sound.Rate();
    const int channels = sound.Channels();
    sound.Close();

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(std::filesystem::file_size(file) / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    const auto loudest = [&](Stretch stretch) {
        const auto at = [&](double seconds) {
            return std::min(samples.size(), static_cast<std::size_t>(seconds * deviceRate) *
                                                static_cast<std::size_t>(channels));
        };
        int peak = 0;
        for (std::size_t i = at(stretch.from); i < at(stretch.to); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        return static_cast<float>(peak) / 32767.0f;
    };
    const float musicPeak = frontend::MusicRecipe(engine::Music::Home).recipe.peak;
    EXPECT_EQ(loudest(beforeMusic), 0.0f);
    EXPECT_GT(loudest(music), musicPeak * 0.5f);
    EXPECT_LE(loudest(music), musicPeak + 0.001f);
    EXPECT_EQ(loudest(muted), 0.0f);
    EXPECT_GT(loudest(effect), musicPeak * 1.5f);
    EXPECT_LT(loudest(effect), 1.0f);
    EXPECT_EQ(loudest(paused), 0.0f);
}

} // namespace
