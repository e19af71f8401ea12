/*
 * Chains the overlay's tweens from pop-in to fade-out. Start scales the panel up, and the end of
 * that tween sets the flag OnTutClicked checks; the tap then runs the same scaling in reverse, and
 * its end starts the opacity fade.
 */
#include "game/hud/FtueBase.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/hud/HighlightZone.h"

void FtueBase::Start() {
    engine::SceneObject* panel = infoPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // ScaleAnimation sets only the end scale and waits scaleDelay first, so without this the panel
    // would stand at its template size during the wait.
    panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    ScaleAnimation(*panel, true, popInDuration).OnComplete([this] { animationDone = true; });
    GridScrollingEvents::SetScroll.Raise(false);
    if (HighlightZone* zone = previewMask.Get()) {
        zone->Show();
    }
}

engine::Tween FtueBase::ScaleAnimation(engine::SceneObject& object, bool scaleIn, float duration) {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("FtueBase on {0} finds no tween system; its panel cannot move.", Object().Name());
        return {};
    }
    return tweens->LocalScale(object, scaleIn ? 1.0f : 0.0f, duration)
        .SetEase(scaleIn ? engine::Easing::OutBack : engine::Easing::InBack)
        .SetDelay(scaleDelay)
        .SetLink(Object());
}

void FtueBase::OnTutClicked() {
    if (!animationDone) {
        return;
    }
    GridScrollingEvents::SetScroll.Raise(levelScrolls);
    // Input is released before the panel moves: the delay, the shrinking and the fade take 0.2 s
    // each, so the overlay is still on screen for about 0.6 s after the tap.
    engine::CanvasGroup* group = overlayGroup.Get();
    if (group != nullptr) {
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    if (engine::SceneObject* panel = infoPanel.Get()) {
        ScaleAnimation(*panel, false, popOutDuration).OnComplete([this] {
            auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
            // Looked up afresh, because the pointer from the tap may no longer be valid when the
            // shrinking ends.
            if (engine::CanvasGroup* fading = overlayGroup.Get(); fading != nullptr && tweens != nullptr) {
                engine::TweenOpacity(*tweens, *fading, 0.0f, fadeOutDuration);
            }
        });
    }
    if (HighlightZone* zone = previewMask.Get()) {
        zone->Hide(true);
    }
}
