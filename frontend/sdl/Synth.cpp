/*
 * Turns recipes into mono samples. Render and RenderLoop start from a silent buffer, let AddVoice
 * add each voice to it, and then bring the sum to the recipe's peak. AddVoice picks the AddWave
 * made for the waveform, so that choice is made once a voice and not once a sample. AddWave has
 * Shape walk the envelope and call back for each sample, where oscillator, filters, gain and phase
 * come together. The sine table is the one piece of state the voices share; it is filled on first
 * use and constant afterwards.
 */
#include "frontend/sdl/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace frontend::synth {

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float edgeFade = 0.002f; // seconds faded in and out at both ends of an effect

// One period of a sine, with one more entry so that interpolation never wraps.
constexpr int tableSize = 2048;
const std::array<float, tableSize + 1>& SineTable() {
    static const std::array<float, tableSize + 1> table = [] {
        std::array<float, tableSize + 1> values{};
        for (int i = 0; i <= tableSize; ++i) {
            values[static_cast<std::size_t>(i)] = std::sin(twoPi * static_cast<float>(i) / tableSize);
        }
        return values;
    }();
    return table;
}

// The sine at `phase` (in periods, 0 to 1).
inline float Sine(const std::array<float, tableSize + 1>& table, float phase) {
    // A phase of 0.3 gives 614.4: entry 614 plus 0.4 of the step to entry 615. The phase must stay
    // below 1, since at 1 the second read would pass the end of the table.
    const float at = phase * tableSize;
    const int index = static_cast<int>(at);
    const float part = at - static_cast<float>(index);
    const float a = table[static_cast<std::size_t>(index)];
    return a + (table[static_cast<std::size_t>(index) + 1] - a) * part;
}

// The fractional part of a phase that is never negative.
inline float Fraction(float phase) {
    // The cast cuts towards zero, which equals rounding down only for phases that are not
    // negative: 2.1 gives 0.1.
    return phase - static_cast<float>(static_cast<int>(phase));
}

// One sample of the oscillator at `phase` (in periods, 0 to 1).
template <Wave W>
inline float Oscillator(const std::array<float, tableSize + 1>& table, float phase, std::uint32_t& noise) {
    if constexpr (W == Wave::Sine) {
        return Sine(table, phase);
    } else if constexpr (W == Wave::Triangle) {
        // Starts at its top: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1 and 0.75 gives 0 again.
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    } else if constexpr (W == Wave::Square) { // the first three odd harmonics: rounded edges
        // The sum is largest at phase 1/12, where 0.5 + 0.333 + 0.1 = 0.933; the factor brings
        // that to about 0.75.
        return 0.8f * (Sine(table, phase) + Sine(table, Fraction(3.0f * phase)) / 3.0f +
                       Sine(table, Fraction(5.0f * phase)) / 5.0f);
    } else if constexpr (W == Wave::Saw) {
        // With alternating signs the ramp starts at zero, rises, and falls steeply around phase
        // 0.5.
        return 0.7f * (Sine(table, phase) - Sine(table, Fraction(2.0f * phase)) / 2.0f +
                       Sine(table, Fraction(3.0f * phase)) / 3.0f);
    } else {
        // A xorshift generator: a state other than zero never becomes zero, while zero would stay
        // zero for good. The 32-bit result is then mapped onto -1 to 1.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
}

// The level of each sample of an envelope, segment by segment: a straight rise, a cubic fall to
// the sustain level, the hold, and a square fall to silence.
class Shape {
public:
    Shape(const Envelope& envelope, int rate) : sustain_(envelope.sustain) {
        const auto samples = [rate](float seconds) {
            return std::max(0, static_cast<int>(seconds * static_cast<float>(rate)));
        };
        // Each entry is the sample at which a segment ends, counted from the start of the voice
        // and not itself included. At 8000 samples a second, 0.25 s attack, 0.5 s decay, 0.25 s
        // hold and 0.125 s release give 2000, 6000, 8000 and 9000. A segment of no length repeats
        // the entry before it, and Run skips it.
        ends_[0] = samples(envelope.attack);
        ends_[1] = ends_[0] + samples(envelope.decay);
        ends_[2] = ends_[1] + samples(envelope.hold);
        ends_[3] = ends_[2] + samples(envelope.release);
    }
    int Count() const { return ends_[3]; }

    // Calls sample(i, level) for every sample of the envelope.
    template <typename Sample> void Run(Sample&& sample) const {
        // One counter runs through all four loops, so the callback gets every index once and in
        // order; AddWave relies on that to carry its phase and filters along.
        int i = 0;
        const float rise = ends_[0] > 0 ? 1.0f / static_cast<float>(ends_[0]) : 0.0f;
        for (; i < ends_[0]; ++i) {
            sample(i, static_cast<float>(i) * rise);
        }
        const float fall = ends_[1] > ends_[0] ? 1.0f / static_cast<float>(ends_[1] - ends_[0]) : 0.0f;
        float left = 1.0f;
        for (; i < ends_[1]; ++i, left -= fall) {
            // Halfway through the decay `left` is 0.5, so a sustain of 0.2 gives 0.2 + 0.8 * 0.125
            // = 0.3: most of the fall comes early.
            sample(i, sustain_ + (1.0f - sustain_) * left * left * left);
        }
        for (; i < ends_[2]; ++i) {
            sample(i, sustain_);
        }
        const float release = ends_[3] > ends_[2] ? 1.0f / static_cast<float>(ends_[3] - ends_[2]) : 0.0f;
        left = 1.0f;
        for (; i < ends_[3]; ++i, left -= release) {
            // Starts from the sustain level, so a voice with a sustain of 0 is already silent
            // here.
            sample(i, sustain_ * left * left);
        }
    }

private:
    float sustain_;
    std::array<int, 4> ends_{};
};

// Adds to what `out` holds and never overwrites it, so voices can be mixed in any order, apart
// from rounding. Phase, filter memory and noise state start afresh for each voice.
template <Wave W> void AddWave(const Voice& voice, int rate, std::vector<float>& out, bool wrap) {
    const auto& table = SineTable();
    const Shape shape(voice.envelope, rate);
    const int count = shape.Count();
    const float step = 1.0f / static_cast<float>(rate);
    const auto size = static_cast<long>(out.size());
    const long first = static_cast<long>(voice.start * static_cast<float>(rate));
    const float endFrequency = voice.endFrequency > 0.0f ? voice.endFrequency : voice.frequency;
    // The factor applied to the frequency at each sample, so that `count` steps make up the whole
    // ratio. From 440 to 880 Hz over 1000 samples it is about 1.00069, and halfway the voice is at
    // about 622 Hz, an equal musical distance from both ends.
    const float glide =
        count > 1 ? std::pow(endFrequency / voice.frequency, 1.0f / static_cast<float>(count)) : 1.0f;
    const bool filtered = voice.lowPass > 0.0f || voice.highPass > 0.0f;
    // The share of the remaining difference that the filter covers in one sample: a cut-off of
    // 1000 Hz at 44100 samples a second gives about 0.133. The values for an absent filter, 1 here
    // and 0 below, let the sample through unchanged, so that one test covers both filters.
    const float lowCoefficient =
        voice.lowPass > 0.0f ? 1.0f - std::exp(-twoPi * voice.lowPass / static_cast<float>(rate)) : 1.0f;
    const float highCoefficient =
        voice.highPass > 0.0f ? 1.0f - std::exp(-twoPi * voice.highPass / static_cast<float>(rate)) : 0.0f;
    const bool vibrato = voice.vibratoDepth > 0.0f;
    float increment = voice.frequency * step; // periods a sample
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    // A seed of 0 would hold the xorshift generator at zero, which is a constant -1 instead of
    // noise.
    std::uint32_t noise = voice.seed != 0 ? voice.seed : 1;
    float* samples = out.data();
    shape.Run([&](int i, float level) {
        long at = first + i;
        if (at >= size) {
            if (!wrap) {
                return;
            }
            // In a loop of 1000 samples, sample 1003 lands on 3. The remainder also covers voices
            // that go round more than once.
            at %= size;
        }
        float sample = Oscillator<W>(table, phase, noise);
        if (filtered) {
            low += lowCoefficient * (sample - low);
            sample = low;
            // `high` follows the slow part of the signal; taking it away leaves what lies above
            // the cut-off.
            high += highCoefficient * (sample - high);
            sample -= high;
        }
        samples[at] += sample * voice.gain * level;
        float advance = increment;
        if (vibrato) {
            // The vibrato bends this one step and leaves `increment` alone, so it does not build
            // up in the glide. A depth of 0.02 swings the frequency by 2 percent either way.
            advance *= 1.0f + voice.vibratoDepth * Sine(table, vibratoPhase);
            vibratoPhase = Fraction(vibratoPhase + voice.vibratoRate * step);
        }
        phase += advance;
        // One subtraction is enough as long as a step is shorter than a period, that is, while the
        // frequency stays below the sample rate.
        if (phase >= 1.0f) {
            phase -= 1.0f;
        }
        increment *= glide;
    });
}

// Raises quiet sounds as well as lowering loud ones: with a loudest sample of 2 and a peak of 0.5,
// everything is multiplied by 0.25. Silence is left alone, as there is nothing to divide by.
void ScaleTo(std::vector<float>& sound, float peak) {
    float loudest = 0.0f;
    for (const float sample : sound) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& sample : sound) {
            sample *= scale;
        }
    }
}

} // namespace

float Length(const Recipe& recipe) {
    float end = 0.0f;
    for (const Voice& voice : recipe.voices) {
        end = std::max(end, voice.start + voice.envelope.Length());
    }
    return end;
}

float Note(float midi) {
    // Twelve notes double the frequency: note 60 gives 440 * 2^(-9/12), about 261.6 Hz.
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

void AddVoice(const Voice& voice, int rate, std::vector<float>& out, bool wrap) {
    // An empty buffer would make the wrapping divide by zero, and the glide divides by the
    // frequency. Written this way round, the test also turns away a frequency that is not a
    // number.
    if (out.empty() || !(voice.frequency > 0.0f)) {
        return;
    }
    switch (voice.wave) {
    case Wave::Sine:
        return AddWave<Wave::Sine>(voice, rate, out, wrap);
    case Wave::Triangle:
        return AddWave<Wave::Triangle>(voice, rate, out, wrap);
    case Wave::Square:
        return AddWave<Wave::Square>(voice, rate, out, wrap);
    case Wave::Saw:
        return AddWave<Wave::Saw>(voice, rate, out, wrap);
    case Wave::Noise:
        return AddWave<Wave::Noise>(voice, rate, out, wrap);
    }
}

std::vector<float> Render(const Recipe& recipe, int rate) {
    // Rounded up so that a last, partial sample still has room; a recipe without voices gives an
    // empty sound.
    const auto length = static_cast<std::size_t>(std::ceil(Length(recipe) * static_cast<float>(rate)));
    std::vector<float> sound(length, 0.0f);
    for (const Voice& voice : recipe.voices) {
        AddVoice(voice, rate, sound, false);
    }
    ScaleTo(sound, recipe.peak);
    // At most half the sound, so that the two fades never overlap. At 44100 samples a second each
    // is 88 samples long. They come after the scaling, so a loudest sample that lies within them
    // ends up below the peak.
    const auto fade =
        std::min(sound.size() / 2, static_cast<std::size_t>(edgeFade * static_cast<float>(rate)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        sound[i] *= gain;
        sound[sound.size() - 1 - i] *= gain;
    }
    return sound;
}

// No fade at the ends, unlike Render: it would be heard as a dip each time the loop comes round.
std::vector<float> RenderLoop(const Recipe& recipe, float seconds, int rate) {
    std::vector<float> loop(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
    for (const Voice& voice : recipe.voices) {
        AddVoice(voice, rate, loop, true);
    }
    ScaleTo(loop, recipe.peak);
    return loop;
}

std::vector<float> Resample(const std::vector<float>& sound, float pitch) {
    if (sound.empty() || !(pitch > 0.0f)) {
        return sound;
    }
    // Five samples at pitch 2 give 4 / 2 + 1 = 3, read at 0, 2 and 4; at pitch 0.5 they give 9,
    // read half a sample apart.
    const auto length = static_cast<std::size_t>(static_cast<float>(sound.size() - 1) / pitch) + 1;
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float at = static_cast<float>(i) * pitch;
        // Both indices are held to the last sample, which has no neighbour to blend with and which
        // rounding could otherwise overstep.
        const auto index = std::min(static_cast<std::size_t>(at), sound.size() - 1);
        const std::size_t next = std::min(index + 1, sound.size() - 1);
        const float part = at - static_cast<float>(index);
        out[i] = sound[index] + (sound[next] - sound[index]) * part;
    }
    return out;
}

} // namespace frontend::synth
