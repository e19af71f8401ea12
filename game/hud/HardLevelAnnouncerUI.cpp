/*
 * Runs the notice on two kept sequences, one opening and one closing, each paused before the other
 * plays. OnLevelSpawned writes the text and calls Show; the end of the opening sets _visible and
 * turns input on, which lets OnClickedCloseButton reach Hide, and the end of the closing takes
 * both back.
 */
#include "game/hud/HardLevelAnnouncerUI.h"

#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <fmt/core.h>

std::string HardLevelAnnouncerUI::NoticeText(float percent) {
    return fmt::format("Only {0:.1f}% of players can solve this level!", percent);
}

void HardLevelAnnouncerUI::Start() {
    if (engine::Button* button = closeButton.Get()) {
        _closeListener = button->AddClickListener([this] { OnClickedCloseButton(); });
    }
    // Puts the notice into its hidden state whatever look the scene gave it; SetReacting(false)
    // also keeps the clear background from catching touches.
    ResetValues();
}

void HardLevelAnnouncerUI::OnDestroy() {
    if (engine::Button* button = closeButton.Get()) {
        button->RemoveClickListener(_closeListener);
    }
}

void HardLevelAnnouncerUI::SetReacting(bool reacting) {
    if (engine::CanvasGroup* group = background.Get()) {
        group->SetInteractable(reacting);
        group->SetBlocksTouches(reacting);
    }
    if (engine::Button* button = closeButton.Get()) {
        button->SetInteractable(reacting);
    }
}

void HardLevelAnnouncerUI::ResetValues() {
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (engine::CanvasGroup* group = background.Get()) {
        group->SetOpacity(0.0f);
    }
    SetReacting(false);
    _visible = false;
}

void HardLevelAnnouncerUI::OnLevelSpawned(const LevelData* /*levelData*/) {
    const float share = engine::Random::Range(randomPercentTextMin, randomPercentTextMax);
    if (engine::Text* text = noticeText.Get()) {
        // The share is a fraction and the text wants percent: 0.3 becomes 30.0 and is written as
        // "30.0%".
        text->SetText(NoticeText(share * 100.0f));
    }
    Show();
}

void HardLevelAnnouncerUI::Show() {
    // Must come before the sequence plays: it puts scale and opacity at 0, where the growth
    // begins, and clears _visible, so a click during the opening is ignored.
    ResetValues();
    _closeSequence.Pause(); // one animation at a time
    if (_openSequence.IsActive()) {
        _openSequence.Restart();
        return;
    }
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return;
    }
    _openSequence = tweens->CreateSequence();
    _openSequence.Append(tweens->LocalScale(Object(), 1.0f, scaleDuration));
    if (engine::CanvasGroup* group = background.Get()) {
        _openSequence.Join(engine::TweenOpacity(*tweens, *group, 1.0f, scaleDuration));
    }
    // Without SetAutoKill(false) the finished sequence would not stay active, and the IsActive
    // check above could not replay it. Input is turned on only at the end, when the notice has its
    // full size.
    _openSequence.SetAutoKill(false).SetLink(Object()).OnComplete([this] {
        _visible = true;
        SetReacting(true);
    });
}

void HardLevelAnnouncerUI::Hide() {
    // An opening still running would pull scale and opacity the other way, and its end would set
    // _visible in the middle of the closing.
    _openSequence.Pause();
    if (_closeSequence.IsActive()) {
        _closeSequence.Restart();
        return;
    }
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return;
    }
    _closeSequence = tweens->CreateSequence();
    _closeSequence.Append(tweens->LocalScale(Object(), 0.0f, scaleDuration));
    if (engine::CanvasGroup* group = background.Get()) {
        _closeSequence.Join(engine::TweenOpacity(*tweens, *group, 0.0f, scaleDuration));
    }
    _closeSequence.SetAutoKill(false).SetLink(Object()).OnComplete([this] {
        _visible = false;
        SetReacting(false);
    });
}

void HardLevelAnnouncerUI::OnClickedCloseButton() {
    if (_visible) {
        Hide();
    }
}
