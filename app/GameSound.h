// The game's sound in the scene: the listener that plays the sounds (SoundCues) wired to the
// parts it watches, and the two switches of the home screen, effects and music. Each switch is a
// round button showing its state ("sound_on" / "sound_off", "music_on" / "music_off"), kept up
// to date every frame, so that the M key shows on it too.
#pragma once

class GameScene;
class SoundCues;

namespace engine {
class Transform;
}

// The two switches, in the top-right corner of the home page, one above the other under the
// coin counter.
void BuildSoundButtons(engine::Transform& home);
// The listener, on an object of its own; call it once the pages are built.
SoundCues& BuildSoundCues(GameScene& game);
