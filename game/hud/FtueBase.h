// A tutorial overlay, on the root of every overlay template. Before its first frame it pops its
// information panel up (0.2 s wait, then 0.5 s growing with an overshoot), stops the board and
// shows its highlighted zone. Taps are ignored until the panel is fully up; then a tap on the
// overlay (its tap target calls OnTutClicked) sets the board moving again as the level had it,
// lets touches through at once so the board can be played, shrinks the panel away and fades
// the whole overlay out. The overlay then stays, invisible, until the tutorial holder removes
// it at the next level start.
//
// An overlay without an information panel does nothing at all: it neither stops the board nor
// highlights anything, and a tap cannot close it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/Channels.h"

namespace engine {
class CanvasGroup;
class SceneObject;
} // namespace engine

class HighlightZone;

class FtueBase : public engine::Behaviour {
public:
    static constexpr float scaleDelay = 0.2f;      // seconds before the panel starts to move
    static constexpr float popInDuration = 0.5f;   // seconds
    static constexpr float popOutDuration = 0.2f;  // seconds
    static constexpr float fadeOutDuration = 0.2f; // seconds, the whole overlay after the panel

    // Set in the template.
    engine::Handle<engine::CanvasGroup> overlayGroup; // opacity, interactable, blocks touches
    engine::ObjectHandle infoPanel;                   // the panel that pops up; optional
    engine::Handle<HighlightZone> previewMask;        // the highlighted zone; optional
    // Set by the tutorial holder: whether the level's board scrolls, which closing restores.
    bool levelScrolls = true;

    // The pop-in has finished; taps are ignored before that.
    bool AnimationDone() const { return animationDone; }

    // Closes the overlay; ignored during the pop-in.
    void OnTutClicked();
    // The panel's pop-in (to scale 1, OutBack) or pop-out (to scale 0, InBack), after a delay of
    // scaleDelay seconds.
    engine::Tween ScaleAnimation(engine::SceneObject& object, bool scaleIn, float duration);

protected:
    void Start() override;

private:
    bool animationDone = false;
};
