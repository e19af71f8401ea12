// What each sound of the game is made of: one synthesiser recipe per effect and per music loop
// (see Synth.h). The effects are short, bright and soft-edged, to go with the game's friendly
// look; the loops are quiet, in C major, and repeat without a seam.
#pragma once

#include "engine/services/SoundService.h"
#include "frontend/sdl/Synth.h"

namespace frontend {

// The recipe of an effect.
synth::Recipe EffectRecipe(engine::Sound sound);

// A loop: its recipe and its length in seconds (a whole number of bars).
struct LoopRecipe {
    synth::Recipe recipe;
    float seconds = 0.0f;
};
LoopRecipe MusicRecipe(engine::Music music);

} // namespace frontend
