// The display over play, as the in-game page shows it: the level caption, the completion bar
// and the praise picture, the tutorial holder, and the tutorial overlay templates. The scene
// assembly calls these while it builds the in-game page.
//
// Layout, in units of the 1080 x 1920 portrait reference, from the top of the screen: the
// caption fills the band from 320 to 400 units down, the completion bar (720 wide, centred) the
// band from 420 to 470; the praise picture (640 x 220) is centred 300 units above the middle of
// the screen. The tutorial holder spans the whole page; build it after everything else on the
// page, so that its overlays are drawn over the page and catch the touches on it.
//
// The praise picture plays its own little animation on the trigger "Play": it pops in, holds,
// and fades out.
#pragma once

#include <string_view>

class CompletionSlider;
class FtueContainer;
class InGameFeedbackText;
class LevelName;

namespace engine {
class Animator;
class Image;
class ObjectPool;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

// The behaviours BuildInGameHud made.
struct InGameHud {
    LevelName* levelName = nullptr;
    CompletionSlider* completion = nullptr;
    InGameFeedbackText* praise = nullptr;
};

// The overlay of the first level: a veil over the screen that takes the tap that closes it, a
// panel that explains the game and a pulsing frame over the board and the bar.
inline constexpr std::string_view firstLevelTutorial = "FirstLevelTutorial";

// The caption, the completion bar and the praise picture, under `page` (an element under a
// drawing surface), active.
InGameHud BuildInGameHud(engine::Scene& scene, engine::Transform& page);
// The holder of the tutorial overlays, spanning `page`, active.
FtueContainer* BuildTutorialHolder(engine::Scene& scene, engine::Transform& page);
// Registers every tutorial overlay template (firstLevelTutorial) with the pool.
void RegisterTutorialTemplates(engine::ObjectPool& pool);
