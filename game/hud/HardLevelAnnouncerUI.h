// The hard-level notice: a popup that says "Only 43.5% of players can solve this level!" with
// a made-up share drawn between randomPercentTextMin and randomPercentTextMax, over a dimmed
// background, closed by its close button. Nothing in the game opens it, so during play it stays
// hidden.
//
// States, as a popup page: hidden (scale 0, background clear and letting touches through),
// opening (scale and background grow together over scaleDuration), visible (background and
// close button react), closing (the reverse), then hidden again. The two animations are built
// once and replayed.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"

#include <string>

class LevelData;

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

class HardLevelAnnouncerUI : public engine::Behaviour {
public:
    float randomPercentTextMin = 0.3f;
    float randomPercentTextMax = 0.86f;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> noticeText;
    engine::Handle<engine::CanvasGroup> background;
    float scaleDuration = 0.5f; // seconds

    // From the end of the opening to the end of the closing.
    bool Visible() const { return _visible; }

    // The notice for a share of `percent` (30.0 for 30 %), written to one decimal place.
    static std::string NoticeText(float percent);

    // Writes a new share and opens the notice; the level is not looked at.
    void OnLevelSpawned(const LevelData* levelData);
    void Show();
    void Hide();
    // Hidden at once: scale 0, background clear and inert, close button inert.
    void ResetValues();
    // Closes the notice while it is visible; does nothing otherwise.
    void OnClickedCloseButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetReacting(bool reacting);

    bool _visible = false;
    engine::Sequence _openSequence;
    engine::Sequence _closeSequence;
    engine::ListenerId _closeListener = 0;
};
