// The game's own small synthesiser: every sound of the game is made from these pieces at
// start-up, none is read from a file. A sound is a list of voices summed into one mono buffer of
// floats (-1 to 1). A voice is one oscillator (sine, triangle, a soft square, a saw or white
// noise) whose frequency glides exponentially from its start to its end value, with optional
// vibrato, shaped by an attack / decay / hold / release envelope, and then filtered through
// one-pole low- and high-pass filters.
//
// Effects: Render sums the voices, scales the result so that its loudest sample is the recipe's
// peak, and fades the first and last 2 ms so that it starts and ends in silence.
// Loops: RenderLoop sums the voices into a buffer of a set length, wrapping any voice that runs
// past the end round to the start, so that the loop joins without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace frontend::synth {

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.004f; // seconds from silence to full level
    float decay = 0.1f;    // seconds from full level down to the sustain level
    float sustain = 0.0f;  // level held after the decay (0 to 1)
    float hold = 0.0f;     // seconds at the sustain level
    float release = 0.02f; // seconds from there down to silence

    float Length() const { return attack + decay + hold + release; }
};

struct Voice {
    Wave wave = Wave::Sine;
    float start = 0.0f;        // seconds into the sound
    float frequency = 440.0f;  // Hz at the start
    float endFrequency = 0.0f; // Hz at the end of the voice; 0 keeps the start frequency
    float gain = 1.0f;
    Envelope envelope;
    float vibratoRate = 0.0f;  // Hz
    float vibratoDepth = 0.0f; // fraction of the frequency
    float lowPass = 0.0f;      // cut-off in Hz; 0 for none
    float highPass = 0.0f;     // cut-off in Hz; 0 for none
    std::uint32_t seed = 1;    // of the noise
};

struct Recipe {
    std::vector<Voice> voices;
    float peak = 0.5f; // the loudest sample of the finished effect
};

// Seconds from the start of the sound to the end of its last voice.
float Length(const Recipe& recipe);
// The frequency of a MIDI note number (69 is A4, 440 Hz).
float Note(float midi);

// Adds one voice into `out` from sample `offset` on (wrapping round when `wrap`).
void AddVoice(const Voice& voice, int rate, std::vector<float>& out, bool wrap);
// An effect, as described above.
std::vector<float> Render(const Recipe& recipe, int rate);
// A loop of `seconds`, its loudest sample scaled to the recipe's peak.
std::vector<float> RenderLoop(const Recipe& recipe, float seconds, int rate);
// The sound played `pitch` times faster (higher and shorter), by linear interpolation.
std::vector<float> Resample(const std::vector<float>& sound, float pitch);

} // namespace frontend::synth
