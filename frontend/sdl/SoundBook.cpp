#include "frontend/sdl/SoundBook.h"

#include <array>

namespace frontend {

namespace {

using engine::Sound;
using synth::Envelope;
using synth::Note;
using synth::Recipe;
using synth::Voice;
using synth::Wave;

// A plucked note: quick attack, a fall to nothing over `length` seconds.
Voice Pluck(Wave wave, float start, float midi, float length, float gain = 1.0f) {
    Voice voice;
    voice.wave = wave;
    voice.start = start;
    voice.frequency = Note(midi);
    voice.gain = gain;
    voice.envelope = Envelope{0.004f, length, 0.0f, 0.0f, 0.0f};
    return voice;
}

// A bell: a sine with a quieter partial a twelfth up, which fades sooner.
void Bell(Recipe& recipe, float start, float midi, float length, float gain = 1.0f) {
    recipe.voices.push_back(Pluck(Wave::Sine, start, midi, length, gain));
    recipe.voices.push_back(Pluck(Wave::Sine, start, midi + 19.0f, length * 0.5f, gain * 0.3f));
}

// A glide from one frequency to another over `length` seconds.
Voice Sweep(Wave wave, float start, float from, float to, Envelope envelope, float gain = 1.0f) {
    Voice voice;
    voice.wave = wave;
    voice.start = start;
    voice.frequency = from;
    voice.endFrequency = to;
    voice.gain = gain;
    voice.envelope = envelope;
    return voice;
}

Voice Noise(float start, Envelope envelope, float lowPass, float highPass, float gain, std::uint32_t seed) {
    Voice voice;
    voice.wave = Wave::Noise;
    voice.start = start;
    voice.envelope = envelope;
    voice.lowPass = lowPass;
    voice.highPass = highPass;
    voice.gain = gain;
    voice.seed = seed;
    return voice;
}

} // namespace

synth::Recipe EffectRecipe(engine::Sound sound) {
    Recipe recipe;
    switch (sound) {
    case Sound::CardLift: // a quick rising blip with a breath of air
        recipe.voices.push_back(
            Sweep(Wave::Triangle, 0.0f, 520.0f, 980.0f, {0.005f, 0.07f, 0.0f, 0.0f, 0.0f}));
        recipe.voices.push_back(Noise(0.0f, {0.005f, 0.05f, 0.0f, 0.0f, 0.0f}, 6000.0f, 2000.0f, 0.25f, 7));
        recipe.peak = 0.3f;
        break;
    case Sound::CardLand: // a soft low knock with a tiny click on top
        recipe.voices.push_back(Sweep(Wave::Sine, 0.0f, 260.0f, 150.0f, {0.003f, 0.09f, 0.0f, 0.0f, 0.0f}));
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.0f, 84.0f, 0.025f, 0.3f));
        recipe.peak = 0.38f;
        break;
    case Sound::CardBack: // the lift turned round: a falling blip
        recipe.voices.push_back(
            Sweep(Wave::Triangle, 0.0f, 900.0f, 420.0f, {0.005f, 0.1f, 0.0f, 0.0f, 0.0f}));
        recipe.peak = 0.3f;
        break;
    case Sound::Match: // a bright rising arpeggio, C6 E6 G6, rung like bells
        Bell(recipe, 0.0f, 84.0f, 0.35f);
        Bell(recipe, 0.06f, 88.0f, 0.35f);
        Bell(recipe, 0.12f, 91.0f, 0.45f);
        recipe.peak = 0.42f;
        break;
    case Sound::Mismatch: // two low buzzes falling a tone, rounded off by a filter
        for (const float k : {0.0f, 1.0f}) {
            Voice buzz = Sweep(Wave::Square, 0.13f * k, Note(50.0f - 2.0f * k), Note(49.0f - 2.0f * k),
                               {0.01f, 0.05f, 0.6f, 0.02f, 0.07f});
            buzz.lowPass = 1400.0f;
            recipe.voices.push_back(buzz);
        }
        recipe.peak = 0.36f;
        break;
    case Sound::Freeze: { // glassy shimmer: high sines with vibrato, and a cold hiss
        for (const float midi : {96.0f, 100.0f, 103.0f}) {
            Voice shimmer = Sweep(Wave::Sine, (midi - 96.0f) * 0.012f, Note(midi), Note(midi - 5.0f),
                                  {0.02f, 0.15f, 0.4f, 0.15f, 0.2f}, 0.5f);
            shimmer.vibratoRate = 9.0f;
            shimmer.vibratoDepth = 0.01f;
            recipe.voices.push_back(shimmer);
        }
        recipe.voices.push_back(Noise(0.0f, {0.05f, 0.4f, 0.0f, 0.0f, 0.0f}, 9000.0f, 4000.0f, 0.35f, 11));
        recipe.peak = 0.35f;
        break;
    }
    case Sound::Rewind: // a tape running backward: a falling wobble, then a rise back
        recipe.voices.push_back(
            Sweep(Wave::Saw, 0.0f, 900.0f, 300.0f, {0.01f, 0.05f, 0.8f, 0.15f, 0.03f}, 0.8f));
        recipe.voices.back().vibratoRate = 14.0f;
        recipe.voices.back().vibratoDepth = 0.04f;
        recipe.voices.back().lowPass = 3000.0f;
        recipe.voices.push_back(
            Sweep(Wave::Triangle, 0.24f, 300.0f, 1200.0f, {0.01f, 0.2f, 0.0f, 0.0f, 0.0f}));
        recipe.peak = 0.38f;
        break;
    case Sound::Bomb: // a deep thump under a burst of filtered noise
        recipe.voices.push_back(Sweep(Wave::Sine, 0.0f, 110.0f, 38.0f, {0.003f, 0.45f, 0.0f, 0.0f, 0.0f}));
        recipe.voices.push_back(Noise(0.0f, {0.002f, 0.55f, 0.0f, 0.0f, 0.0f}, 1800.0f, 0.0f, 0.9f, 23));
        recipe.peak = 0.45f;
        break;
    case Sound::LifeLost: // three falling notes, E5 C5 A4, a little sad
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.0f, 76.0f, 0.18f));
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.12f, 72.0f, 0.18f));
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.24f, 69.0f, 0.3f));
        recipe.peak = 0.38f;
        break;
    case Sound::Tick: // a short wooden click
        recipe.voices.push_back(Pluck(Wave::Sine, 0.0f, 95.0f, 0.035f));
        recipe.voices.push_back(Noise(0.0f, {0.001f, 0.012f, 0.0f, 0.0f, 0.0f}, 8000.0f, 3000.0f, 0.3f, 5));
        recipe.peak = 0.3f;
        break;
    case Sound::Win: // a fanfare: C5 E5 G5 and a held C6 over a soft chord
        Bell(recipe, 0.0f, 72.0f, 0.3f);
        Bell(recipe, 0.1f, 76.0f, 0.3f);
        Bell(recipe, 0.2f, 79.0f, 0.3f);
        Bell(recipe, 0.3f, 84.0f, 0.7f);
        for (const float midi : {60.0f, 64.0f, 67.0f}) {
            recipe.voices.push_back(
                Sweep(Wave::Triangle, 0.3f, Note(midi), Note(midi), {0.03f, 0.2f, 0.5f, 0.2f, 0.3f}, 0.25f));
        }
        recipe.peak = 0.5f;
        break;
    case Sound::Star: // one bell note; the win page raises it star by star
        Bell(recipe, 0.0f, 79.0f, 0.3f);
        recipe.peak = 0.38f;
        break;
    case Sound::Loss: // a slow fall, G4 D4 Bb3, the last one sagging
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.0f, 67.0f, 0.3f));
        recipe.voices.push_back(Pluck(Wave::Triangle, 0.22f, 62.0f, 0.3f));
        recipe.voices.push_back(
            Sweep(Wave::Triangle, 0.44f, Note(58.0f), Note(56.0f), {0.01f, 0.2f, 0.5f, 0.2f, 0.25f}));
        recipe.peak = 0.45f;
        break;
    case Sound::Button: // a tiny pop
        recipe.voices.push_back(Sweep(Wave::Sine, 0.0f, 700.0f, 1100.0f, {0.002f, 0.03f, 0.0f, 0.0f, 0.0f}));
        recipe.peak = 0.28f;
        break;
    case Sound::Tab: // two quick steps up
        recipe.voices.push_back(Pluck(Wave::Sine, 0.0f, 79.0f, 0.04f));
        recipe.voices.push_back(Pluck(Wave::Sine, 0.04f, 86.0f, 0.05f));
        recipe.peak = 0.28f;
        break;
    case Sound::Coin: // a bright ping, B6 then E7
        recipe.voices.push_back(Pluck(Wave::Square, 0.0f, 95.0f, 0.05f, 0.6f));
        recipe.voices.push_back(Pluck(Wave::Sine, 0.05f, 100.0f, 0.16f));
        recipe.peak = 0.26f;
        break;
    }
    return recipe;
}

LoopRecipe MusicRecipe(engine::Music music) {
    LoopRecipe loop;
    if (music == engine::Music::None) {
        return loop;
    }
    const bool home = music == engine::Music::Home;
    // Four chords a loop, a bar each: home walks C Am F G at 96 beats a minute, play drives
    // Am F C G at 120.
    const float beat = home ? 60.0f / 96.0f : 60.0f / 120.0f;
    const float bar = 4.0f * beat;
    using Chord = std::array<float, 3>;
    const std::array<Chord, 4> homeChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<Chord, 4> playChords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    const std::array<Chord, 4>& chords = home ? homeChords : playChords;
    Recipe& recipe = loop.recipe;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const float at = static_cast<float>(b) * bar;
        // A soft pad on the chord; its release runs into the next bar.
        for (const float midi : chords[b]) {
            Voice pad =
                Sweep(Wave::Triangle, at, Note(midi), 0.0f, {0.12f, 0.3f, 0.6f, bar - 0.5f, 0.35f}, 0.3f);
            pad.lowPass = 1500.0f;
            recipe.voices.push_back(pad);
        }
        // The root below, on beats one and three (every beat in play).
        const float root = chords[b][0] - 12.0f;
        const int hits = home ? 2 : 4;
        for (int h = 0; h < hits; ++h) {
            recipe.voices.push_back(Pluck(Wave::Sine,
                                          at + bar * static_cast<float>(h) / static_cast<float>(hits), root,
                                          home ? 0.6f : 0.3f, 0.8f));
        }
        // A plucked figure over the chord: the chord's notes an octave up, in eighths.
        const std::array<int, 8> figure =
            home ? std::array<int, 8>{0, 1, 2, 1, 0, 2, 1, 2} : std::array<int, 8>{0, 2, 1, 2, 0, 2, 1, 0};
        for (std::size_t n = 0; n < figure.size(); ++n) {
            if (home && n % 2 == 1 && b % 2 == 1) {
                continue; // home leaves air in every other bar
            }
            recipe.voices.push_back(
                Pluck(home ? Wave::Sine : Wave::Triangle, at + beat * 0.5f * static_cast<float>(n),
                      chords[b][static_cast<std::size_t>(figure[n])] + 12.0f, home ? 0.35f : 0.18f, 0.35f));
        }
    }
    recipe.peak = 0.16f; // well under the effects
    loop.seconds = 4.0f * bar;
    return loop;
}

} // namespace frontend
