/*
 * Renders the effects and music loops to float samples in Open, then plays them by two routes:
 * effects as 16-bit chunks on mixer channels, music through a hook that the mixer calls on its
 * audio thread. The game's music calls only store targets in atomics; MixMusic reads them once per
 * buffer and moves its own gains toward them frame by frame. ready_ keeps the hook away from the
 * loops while Open fills them. framesMixed_ is the shared clock, behind both StreamSeconds and the
 * end of a duck.
 */
#include "frontend/sdl/SdlSound.h"

#include "engine/scene/Log.h"
#include "frontend/sdl/SoundBook.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

namespace frontend {

namespace {

constexpr int wantedRate = 44100;        // Hz
constexpr int bufferFrames = 1024;       // about 23 ms a buffer
constexpr int effectChannels = 16;       // effects that can sound at once
constexpr float crossfadeSeconds = 0.8f; // from one loop to the other
constexpr float duckSeconds = 0.15f;     // down and back up again
constexpr float switchSeconds = 0.05f;   // music switched off, muted, paused
constexpr float duckLevel = 0.3f;        // of the music under the win and the loss
constexpr float lowestPitch = 0.25f;
// The loops are made at half the device's rate (they are soft and low: half the work at
// start-up) and read back with linear interpolation.
constexpr int musicRateDivisor = 2;
constexpr float highestPitch = 4.0f;

// One step of a linear ramp from `value` toward `target`.
inline float Toward(float value, float target, float step) {
    // The min and max stop the ramp exactly on its target, which the comparisons with 0.0f in
    // MixMusic rely on.
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// A sample of the device, rounded to the nearest step.
inline std::int16_t ToSample(float value) {
    // Clamping first keeps loud sums from overflowing 16 bits. The cast cuts toward zero, so the
    // half added below takes the value's sign: 0.5 becomes 16384 and -0.5 becomes -16384.
    const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
}

} // namespace

SdlSound::~SdlSound() {
    Close();
}

bool SdlSound::Open() {
    // Opening again starts afresh: chunks made for the earlier device's rate and channel count are
    // dropped.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("No sound: SDL has no audio ({0}). The game plays silently.", SDL_GetError());
        return false;
    }
    const std::string driver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";
    if (driver == "dummy") {
        engine::Log::Warning("No sound: SDL's audio driver is \"dummy\". The game plays silently.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The flags let the device keep its own rate and channel count, so both are read back below
    // and everything after uses rate_ and channels_, not the values asked for.
    if (Mix_OpenAudioDevice(wantedRate, AUDIO_S16SYS, 2, bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        engine::Log::Warning("No sound: the audio device does not open ({0}). The game plays silently.",
                             Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS || rate_ < 8000 ||
        channels_ < 1) {
        engine::Log::Warning("No sound: the audio device offers no 16-bit output. The game plays silently.");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    ownsAudio_ = true;
    Mix_AllocateChannels(effectChannels);
    // The hook counts every frame the device is sent from now on, silence while the sounds are
    // being made included, so that StreamSeconds is where the device really is.
    loopGain_.fill(0.0f);
    loopAt_.fill(0);
    duck_ = 1.0f;
    master_ = 0.0f; // the music fades in from silence, once the game asks for it
    framesMixed_ = 0;
    // An earlier Open leaves this true, so it must be cleared before the hook is installed, or the
    // audio thread would read the loops while they are being replaced.
    ready_ = false;
    Mix_HookMusic(&SdlSound::MixMusic, this);

    const auto started = std::chrono::steady_clock::now();
    for (const engine::Sound sound : engine::AllSounds()) {
        effects_[static_cast<std::size_t>(sound)] = synth::Render(EffectRecipe(sound), rate_);
        // Makes the unpitched chunk now, so that the first plain Play has nothing to convert.
        Find(sound, 1.0f);
    }
    for (const engine::Music music : {engine::Music::Home, engine::Music::Play}) {
        const LoopRecipe loop = MusicRecipe(music);
        loops_[static_cast<std::size_t>(music)] =
            synth::RenderLoop(loop.recipe, loop.seconds, rate_ / musicRateDivisor);
    }
    makingSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    open_ = true;
    UpdateMusicGain();
    ready_ = true; // the loops are made: the hook may read them
    engine::Log::Info("Sound on {0} at {1} Hz, {2} channels; its sounds made in {3:.1f} ms.", driver, rate_,
                      channels_, makingSeconds_ * 1000.0);
    return true;
}

void SdlSound::Close() {
    if (ownsAudio_) {
        // The hook comes off and the device closes before the chunks are freed, since the mixer
        // plays straight from their memory.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudio_ = false;
    }
    for (auto& [key, chunk] : chunks_) {
        // This frees the mixer's own record only; the samples belong to the Chunk's vector and go
        // with clear().
        Mix_FreeChunk(chunk->chunk);
    }
    chunks_.clear();
    open_ = false;
}

std::unique_ptr<SdlSound::Chunk> SdlSound::MakeChunk(const std::vector<float>& mono) const {
    auto made = std::make_unique<Chunk>();
    made->samples.resize(mono.size() * static_cast<std::size_t>(channels_));
    std::size_t at = 0;
    for (const float sample : mono) {
        const std::int16_t value = ToSample(sample);
        for (int c = 0; c < channels_; ++c) {
            made->samples[at++] = value;
        }
    }
    // The mixer keeps a pointer to these samples instead of copying them, so the vector must not
    // be resized afterwards and must outlive the chunk.
    made->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                    static_cast<Uint32>(made->samples.size() * sizeof(std::int16_t)));
    return made;
}

SdlSound::Chunk* SdlSound::Find(engine::Sound sound, float pitch) {
    pitch = std::clamp(pitch, lowestPitch, highestPitch);
    // Pitches that round to the same cent share one chunk: 1.5 gives 702. The clamp keeps the key
    // between -2400 and 2400, and resampling uses the rounded cents, so a chunk does not depend on
    // which pitch asked first.
    const int cents = static_cast<int>(std::lround(1200.0f * std::log2(pitch)));
    const std::pair<int, int> key{static_cast<int>(sound), cents};
    auto found = chunks_.find(key);
    if (found == chunks_.end()) {
        const std::vector<float>& base = effects_[static_cast<std::size_t>(sound)];
        found = chunks_
                    .emplace(key, MakeChunk(cents == 0
                                                ? base
                                                : synth::Resample(
                                                      base, std::exp2(static_cast<float>(cents) / 1200.0f))))
                    .first;
    }
    // A chunk that failed to load stays in the map, so later requests get nullptr without another
    // try.
    return found->second->chunk != nullptr ? found->second.get() : nullptr;
}

void SdlSound::Play(engine::Sound sound, float pitch, float volume) {
    // An effect asked for while muted or paused is dropped, not played later.
    if (!open_ || !effectsOn_ || muted_ || paused_) {
        return;
    }
    Chunk* chunk = Find(sound, pitch);
    if (chunk == nullptr) {
        return;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // With all 16 channels busy, the effect that started longest ago gives way to the new one.
        channel = Mix_GroupOldest(-1);
    }
    // A channel keeps its volume from the sound before, so it is set for each effect: 0.5 gives 64
    // of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk->chunk, 0);
}

void SdlSound::PlayMusic(engine::Music music) {
    music_ = static_cast<int>(music);
}

void SdlSound::DuckMusic(float seconds) {
    // The end is a frame count: 2 seconds at 44100 Hz is 88200 frames from now. A later call
    // replaces it, even with an earlier end.
    duckUntil_ =
        framesMixed_.load() + static_cast<std::uint64_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
}

void SdlSound::SetEffectsOn(bool on) {
    effectsOn_ = on;
    if (!on && open_) {
        Mix_HaltChannel(-1);
    }
}

void SdlSound::SetMusicOn(bool on) {
    musicOn_ = on;
    UpdateMusicGain();
}

void SdlSound::SetMuted(bool muted) {
    muted_ = muted;
    if (muted && open_) {
        Mix_HaltChannel(-1);
    }
    UpdateMusicGain();
}

void SdlSound::UpdateMusicGain() {
    // At gain 0 the loops go on advancing unheard; only musicHeld_ stops them.
    musicGain_ = musicOn_ && !muted_ ? 1.0f : 0.0f;
}

void SdlSound::Pause() {
    paused_ = true;
    if (open_) {
        Mix_Pause(-1);
    }
    musicHeld_ = true;
}

void SdlSound::Resume() {
    paused_ = false;
    if (open_) {
        Mix_Resume(-1);
    }
    // Music paused on its own stays held after the game resumes; ResumeMusic likewise leaves it
    // held while the game is paused.
    musicHeld_ = musicPaused_;
}

void SdlSound::PauseMusic() {
    musicPaused_ = true;
    musicHeld_ = true;
}

void SdlSound::ResumeMusic() {
    musicPaused_ = false;
    musicHeld_ = paused_;
}

double SdlSound::StreamSeconds() const {
    // Advances by a whole buffer at a time, as the hook updates the count once per call.
    return static_cast<double>(framesMixed_.load()) / static_cast<double>(rate_);
}

void SdlSound::MixMusic(void* self, std::uint8_t* stream, int bytes) {
    auto* sound = static_cast<SdlSound*>(self);
    // For 16-bit stereo, 4096 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / sound->channels_;
    sound->MixMusic(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlSound::MixMusic(std::int16_t* out, int frames) {
    if (!ready_.load()) {
        std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_),
                    std::int16_t{0});
        framesMixed_ += static_cast<std::uint64_t>(frames);
        return;
    }
    const auto rate = static_cast<float>(rate_);
    // Each target is read once, so a change made during this call is heard from the next buffer.
    const int wanted = music_.load();
    const bool held = musicHeld_.load();
    const float masterTarget = held ? 0.0f : musicGain_.load();
    const std::uint64_t start = framesMixed_.load();
    const std::uint64_t duckUntil = duckUntil_.load();
    for (int f = 0; f < frames; ++f) {
        // At 44100 Hz each step is 1/2205, so a full fade takes 2205 frames, or 50 ms.
        master_ = Toward(master_, masterTarget, 1.0f / (switchSeconds * rate));
        // Compared frame by frame, so the music starts to rise at the exact frame even in the
        // middle of a buffer.
        const float duckTarget = start + static_cast<std::uint64_t>(f) < duckUntil ? duckLevel : 1.0f;
        duck_ = Toward(duck_, duckTarget, 1.0f / (duckSeconds * rate));
        float sample = 0.0f;
        if (!(held && master_ == 0.0f)) { // held and faded out: the loops wait where they are
            // Slot 0 is no loop. music_ starts at 0, so nothing is wanted until PlayMusic is
            // called.
            for (std::size_t l = 1; l < loops_.size(); ++l) {
                const std::vector<float>& loop = loops_[l];
                if (loop.empty()) {
                    continue;
                }
                const float target = static_cast<int>(l) == wanted ? 1.0f : 0.0f;
                loopGain_[l] = Toward(loopGain_[l], target, 1.0f / (crossfadeSeconds * rate));
                if (loopGain_[l] == 0.0f) {
                    loopAt_[l] = 0; // a loop faded out starts from its beginning next time
                    continue;
                }
                // loopAt_ counts device frames while the loop has half as many samples: position 5
                // reads sample 2 with part 0.5, halfway to sample 3.
                const std::size_t at = loopAt_[l] / musicRateDivisor;
                const float part = static_cast<float>(loopAt_[l] % musicRateDivisor) / musicRateDivisor;
                const float here = loop[at];
                // The last sample blends toward the first, so the loop's seam is interpolated like
                // the rest.
                const float next = loop[(at + 1) % loop.size()];
                sample += loopGain_[l] * (here + (next - here) * part);
                loopAt_[l] = (loopAt_[l] + 1) % (loop.size() * musicRateDivisor);
            }
        }
        const std::int16_t value = ToSample(sample * duck_ * master_);
        for (int c = 0; c < channels_; ++c) {
            *out++ = value;
        }
    }
    framesMixed_ = start + static_cast<std::uint64_t>(frames);
}

} // namespace frontend
