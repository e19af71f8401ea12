// The game's sound through SDL2_mixer: opened with the window, it makes every effect and both
// music loops with the synthesiser (SoundBook.h) and plays them on the audio device. Effects go
// to the mixer's channels as raw chunks in the device's format; a pitched effect is resampled
// once and kept. The music is mixed by this class itself on the mixer's music hook, so that the
// crossfade between loops, the ducking under the win and loss, mute and pause are smooth ramps
// worked out sample by sample on the audio thread, from targets the game sets.
//
// When SDL cannot open a device, or the only one is SDL's "dummy" driver, the game plays
// silently: the reason is logged once and every call does nothing.
#pragma once

#include "engine/services/SoundService.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace frontend {

class SdlSound final : public engine::SoundService {
public:
    SdlSound() = default;
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the device and makes the sounds; false (logged) when the game is to stay silent.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }
    // The device's format: frames a second, and samples (16-bit) a frame.
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Wall seconds that making the sounds took at Open.
    double MakingSeconds() const { return makingSeconds_; }

    void Play(engine::Sound sound, float pitch = 1.0f, float volume = 1.0f) override;
    void PlayMusic(engine::Music music) override;
    void DuckMusic(float seconds) override;
    void SetEffectsOn(bool on) override;
    void SetMusicOn(bool on) override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }
    void Pause() override;
    void Resume() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    double StreamSeconds() const override;

private:
    struct Chunk {
        std::vector<std::int16_t> samples; // interleaved, in the device's channel count
        Mix_Chunk* chunk = nullptr;
    };
    static void MixMusic(void* self, std::uint8_t* stream, int bytes);
    void MixMusic(std::int16_t* out, int frames);
    Chunk* Find(engine::Sound sound, float pitch);
    std::unique_ptr<Chunk> MakeChunk(const std::vector<float>& mono) const;
    void UpdateMusicGain();

    bool open_ = false;
    bool ownsAudio_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    double makingSeconds_ = 0.0;

    std::array<std::vector<float>, engine::soundCount> effects_;   // mono, at the device's rate
    std::map<std::pair<int, int>, std::unique_ptr<Chunk>> chunks_; // (sound, pitch in cents)
    std::array<std::vector<float>, 3> loops_;                      // by engine::Music

    bool effectsOn_ = true;
    bool musicOn_ = true;
    bool muted_ = false;
    bool paused_ = false;
    bool musicPaused_ = false;

    // Shared with the audio thread.
    std::atomic<int> music_{0};                 // the loop asked for
    std::atomic<float> musicGain_{1.0f};        // 0 when off, muted
    std::atomic<bool> musicHeld_{false};        // paused: nothing advances
    std::atomic<std::uint64_t> duckUntil_{0};   // frame count
    std::atomic<std::uint64_t> framesMixed_{0}; // since the device opened
    std::atomic<bool> ready_{false};            // the loops are made
    // The audio thread's own.
    std::array<float, 3> loopGain_{};
    std::array<std::size_t, 3> loopAt_{};
    float duck_ = 1.0f;
    float master_ = 1.0f;
};

} // namespace frontend
