// The display over play, as the in-game page shows it: the band's backing, the level caption,
// the completion bar, the level-progression strip with its "Level" label, the small name of the
// level's record, the praise picture, the hard-level notice (built, and hidden), the tutorial
// holder, and the tutorial overlay templates. The scene assembly calls these while it builds the
// in-game page.
//
// Layout: app/HudLayout.h places the band and everything in it. The backing is a solid panel
// across the whole width from the top of the screen, under every element of the display and
// over the board, so that cards riding in from beyond the far end of the board appear from
// under it. The progression strip keeps the look it is built with (five markers numbered 1 to
// 5, the first one current, an arrow under it): nothing in play moves it. The praise picture
// (640 x 220) is centred 300 units above the middle of the screen. The hard-level notice is a
// panel in the middle of the screen over a dimmed background, both hidden. The tutorial holder
// spans the whole page; build it after everything else on the page, so that its overlays are
// drawn over the page (the band included) and catch the touches on it.
//
// The praise picture plays its own little animation on the trigger "Play": it pops in, holds,
// and fades out.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

#include <string_view>

class CompletionSlider;
class FtueContainer;
class HardLevelAnnouncerUI;
class InGameFeedbackText;
class LevelName;

namespace KV::UI {
class DebugLevelName;
class InGameProgressionUI;
class LevelNumberUI;
} // namespace KV::UI

namespace engine {
class Animator;
class Image;
class ObjectPool;
class RectTransform;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace HudLayout {
struct Band;
}

// Keeps the band in the shape the interface's width calls for (HudLayout::BandFor): it places
// the backing and the elements whose place differs between the shapes whenever the shape
// changes (the round buttons sit in the same place in both).
class HudBandLayout final : public engine::Behaviour {
public:
    engine::Handle<engine::RectTransform> backing;
    engine::Handle<engine::RectTransform> countdown;
    engine::Handle<engine::RectTransform> lives;
    engine::Handle<engine::RectTransform> caption;
    engine::Handle<engine::RectTransform> debugCaption;
    engine::Handle<engine::RectTransform> strip;
    engine::Handle<engine::RectTransform> levelNumber;
    engine::Handle<engine::RectTransform> completion;

    // The shape last applied; nullptr before the first.
    const HudLayout::Band* Shape() const { return applied_; }
    // Applies the shape for the interface's present width.
    void Apply();

protected:
    void Update() override;

private:
    const HudLayout::Band* applied_ = nullptr;
};

// The behaviours BuildInGameHud made.
struct InGameHud {
    engine::ObjectHandle backing; // the band's panel
    engine::Handle<LevelName> levelName;
    engine::Handle<CompletionSlider> completion;
    engine::Handle<InGameFeedbackText> praise;
    engine::Handle<KV::UI::InGameProgressionUI> progression;
    engine::Handle<KV::UI::LevelNumberUI> levelNumber;
    engine::Handle<KV::UI::DebugLevelName> debugName;
    engine::Handle<HardLevelAnnouncerUI> hardLevel;
    engine::Handle<HudBandLayout> band; // on the backing
};

// The band's backing (first on the page, under everything already there), the caption, the
// completion bar, the progression strip, the level number label, the debug caption, the praise
// picture and the hidden hard-level notice, under `page` (an element under a drawing surface),
// active. `countdown` and `lives` are the rectangles of the countdown and the hearts' row, which
// the band places too.
InGameHud BuildInGameHud(engine::Scene& scene, engine::Transform& page, engine::RectTransform* countdown,
                         engine::RectTransform* lives);
// The holder of the tutorial overlays, spanning `page`, active.
FtueContainer* BuildTutorialHolder(engine::Scene& scene, engine::Transform& page);
// Registers every tutorial overlay template (Assets::Templates::firstLevelTutorial) with the pool.
void RegisterTutorialTemplates(engine::ObjectPool& pool);
