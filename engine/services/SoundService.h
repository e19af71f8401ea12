// The sound the game makes: short effects played on a cue, a music loop per screen, and the
// player's switches. The game reaches the service in use through a process-wide slot, like the
// store: SoundService::Use at start-up, SoundService::Current() to play. Without a service
// installed Current() is a silent one, so headless runs and tests that do not care play nothing
// and need nothing. Tests install a recording fake.
//
// Switches. Effects and music are each on or off (the player's stored choice, set by the game);
// Mute silences everything on top of that without touching those choices (the --mute start and
// the M key). Pause holds every sound where it is (the game paused); PauseMusic holds only the
// music (the window lost focus). Both come back with their Resume.
#pragma once

#include <array>
#include <string_view>

namespace engine {

// Every effect of the game.
enum class Sound : unsigned char {
    CardLift, // a card leaves the board for the bar
    CardLand, // a card lands in a slot
    CardBack, // a card is sent back from the bar
    Match,    // the bar's cards fly away; pitched up with the praise
    Mismatch, // the bar empties with a shake
    Freeze,   // the belt stops
    Rewind,   // the belt runs backward
    Bomb,     // every card of one value blows away
    LifeLost, // a card reached the line
    Tick,     // one of the countdown's last seconds
    Win,      // the level is cleared
    Star,     // one star pops in on the win page; pitched up star by star
    Loss,     // the level is lost
    Button,   // an interface button
    Tab,      // a home tab is chosen
    Coin,     // a coin reaches the counter
};
inline constexpr int soundCount = static_cast<int>(Sound::Coin) + 1;

// Every effect, in the order above, and its name ("card_lift").
const std::array<Sound, soundCount>& AllSounds();
std::string_view SoundName(Sound sound);

// The music loops.
enum class Music : unsigned char {
    None, // no music
    Home, // the home screen
    Play, // a level in play
};

class SoundService {
public:
    virtual ~SoundService() = default;

    // Starts an effect now. `pitch` is a ratio (2 is an octave up), `volume` a gain from 0 to 1
    // on top of the effect's own level.
    virtual void Play(Sound sound, float pitch = 1.0f, float volume = 1.0f) = 0;
    // Crossfades to a loop (None fades the music out); asking for the loop already playing
    // changes nothing.
    virtual void PlayMusic(Music music) = 0;
    // Lowers the music for `seconds`, then brings it back (under the win and the loss).
    virtual void DuckMusic(float seconds) = 0;

    virtual void SetEffectsOn(bool on) = 0;
    virtual void SetMusicOn(bool on) = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;

    // Seconds of sound sent to the device so far: where an effect played now begins, near enough
    // (0 for a service without a device).
    virtual double StreamSeconds() const { return 0.0; }

    // The slot. Use(nullptr) puts the silent service back.
    static void Use(SoundService* service);
    static SoundService& Current();
};

// Plays nothing and remembers only the switches.
class SilentSound final : public SoundService {
public:
    void Play(Sound, float, float) override {}
    void PlayMusic(Music) override {}
    void DuckMusic(float) override {}
    void SetEffectsOn(bool) override {}
    void SetMusicOn(bool) override {}
    void SetMuted(bool muted) override { muted_ = muted; }
    bool Muted() const override { return muted_; }
    void Pause() override {}
    void Resume() override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}

private:
    bool muted_ = false;
};

} // namespace engine
