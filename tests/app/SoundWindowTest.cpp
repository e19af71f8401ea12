// The game's sound as a player hears it: the program in a real window under Xvfb (started here
// when no display is set), its bot playing the first level, and everything the game sends to
// the audio device written to a file by SDL's "disk" driver. After every match the log reports,
// the match's chime is in the file within a quarter of a second; with --mute the file is silent
// from start to end and the stored settings are left as they were. Without Xvfb the tests are
// skipped with a message.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/services/SoundCues.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace {

// The program's one X server (tests/support/VirtualDisplay.h).
const std::string& whyNoDisplay = testsupport::WhyNoDisplay();

const std::string program = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" '" DECKLINE_PROGRAM "'";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One run of the program and what it left: its log, and the sound sent to the device.
struct Recorded {
    std::string log;
    std::vector<std::int16_t> samples; // interleaved
    int rate = 0;                      // frames a second
    int channels = 0;

    // The loudest sample between two times, as a fraction of full scale.
    float Peak(double from, double to) const {
        const auto at = [this](double seconds) {
            return std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate) *
                                                static_cast<std::size_t>(channels));
        };
        int peak = 0;
        for (std::size_t i = at(from); i < at(to); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        return static_cast<float>(peak) / 32767.0f;
    }
    // How much of the power between two times lies at `frequency` (Hz) rather than a semitone
    // and a half below it (the first channel, Hann-windowed).
    double ToneRatio(double from, double to, double frequency) const {
        const auto power = [&](double hz) {
            const auto first = static_cast<std::size_t>(from * rate);
            const auto last = std::min(samples.size() / static_cast<std::size_t>(channels),
                                       static_cast<std::size_t>(to * rate));
            double real = 0.0;
            double imaginary = 0.0;
            for (std::size_t i = first; i < last; ++i) {
                const double t = static_cast<double>(i - first);
                const double window =
                    0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / static_cast<double>(last - first));
                const double sample = samples[i * static_cast<std::size_t>(channels)] * window;
                real += sample * std::cos(2.0 * std::numbers::pi * hz * t / rate);
                imaginary += sample * std::sin(2.0 * std::numbers::pi * hz * t / rate);
            }
            return real * real + imaginary * imaginary;
        };
        return power(frequency) / (power(frequency * std::exp2(-1.5 / 12.0)) + 1e-9);
    }
};

// A match as the log reports it: the chime's pitch, and where in the sound it was started.
struct ReportedMatch {
    double pitch = 1.0;
    double at = 0.0; // seconds of sound
};

std::vector<ReportedMatch> Matches(const std::string& log) {
    static const std::regex line(R"(Match: chime at pitch ([0-9.]+), ([0-9.]+) s into the sound\.)");
    std::vector<ReportedMatch> matches;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        matches.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return matches;
}

class SoundWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!whyNoDisplay.empty()) {
            GTEST_SKIP() << whyNoDisplay;
        }
    }

    std::filesystem::path Save() const { return folder.Path() / "save"; }

    // The player's stored settings, before a run or after it.
    void Store(std::string_view key, int value) const {
        std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(Save() / "progress.db");
        ASSERT_NE(store, nullptr);
        store->SetInt(key, value);
    }
    int Stored(std::string_view key, int fallback) const {
        std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(Save() / "progress.db");
        return store != nullptr ? store->GetInt(key, fallback) : -1;
    }

    // The bot plays Level_01 in the window for `frames` frames.
    Recorded Play(int frames, const std::string& options = "") const {
        const std::filesystem::path audio = folder.Path() / "audio.raw";
        const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() + "' " +
                                    program + " --level Level_01 --autoplay --size 270x480 --save '" +
                                    Save().string() + "' --frames " + std::to_string(frames) + " " + options +
                                    " >'" + (folder.Path() / "out").string() + "' 2>'" +
                                    (folder.Path() / "log").string() + "'";
        const int status = std::system(command.c_str());
        Recorded run;
        run.log = ReadText(folder.Path() / "log");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.log;
        std::smatch format;
        if (!std::regex_search(run.log, format, std::regex(R"(Sound on disk at (\d+) Hz, (\d+) channels)"))) {
            ADD_FAILURE() << "the sound did not open on the disk driver:\n" << run.log;
            return run;
        }
        run.rate = std::stoi(format[1]);
        run.channels = std::stoi(format[2]);
        std::ifstream in(audio, std::ios::binary);
        run.samples.resize(std::filesystem::file_size(audio) / sizeof(std::int16_t));
        in.read(reinterpret_cast<char*>(run.samples.data()),
                static_cast<std::streamsize>(run.samples.size() * sizeof(std::int16_t)));
        return run;
    }

    engine::testing::TempFolder folder;
};

// The match's top bell, G6, raised by the match's pitch.
constexpr double chimeTop = 1567.98; // Hz

TEST_F(SoundWindowTest, EveryMatchTheLogReportsIsHeardWithinAQuarterOfASecond) {
    // With the music off, what is in the file is the effects alone.
    Store(SoundCues::musicKey, 0);
    const Recorded run = Play(2100);
    const std::vector<ReportedMatch> matches = Matches(run.log);
    ASSERT_GE(matches.size(), 5u) << run.log; // the bot cleared the level
    const double length = static_cast<double>(run.samples.size()) / run.channels / run.rate;
    for (const ReportedMatch& match : matches) {
        SCOPED_TRACE("the match at " + std::to_string(match.at) + " s");
        ASSERT_LE(match.at + 0.25, length);
        EXPECT_GT(run.Peak(match.at, match.at + 0.25), 0.1f);
        // And what sounds is the chime, at the match's own pitch: its top bell stands far above
        // the spectrum a semitone and a half lower (the landing under it alone gives about 1).
        EXPECT_GT(run.ToneRatio(match.at, match.at + 0.25, chimeTop * match.pitch), 100.0);
    }
    // Between the effects the file is silent (the music was off): so what follows a match is
    // that match's sound, not a background that never stops.
    int silent = 0;
    int blocks = 0;
    for (double at = 0.0; at + 0.05 <= length; at += 0.05, ++blocks) {
        silent += run.Peak(at, at + 0.05) == 0.0f ? 1 : 0;
    }
    EXPECT_GT(silent, blocks / 3) << silent << " silent blocks of " << blocks;
}

TEST_F(SoundWindowTest, WithMuteTheGameIsSilentThroughoutAndTheSettingsStayAsStored) {
    const Recorded run = Play(900, "--mute");
    ASSERT_GE(Matches(run.log).size(), 1u) << run.log; // the game played
    ASSERT_FALSE(run.samples.empty());
    EXPECT_EQ(run.Peak(0.0, 1e9), 0.0f);
    EXPECT_EQ(Stored(SoundCues::soundKey, 1), 1);
    EXPECT_EQ(Stored(SoundCues::musicKey, 1), 1);
}

} // namespace
