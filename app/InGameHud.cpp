#include "app/InGameHud.h"

#include "app/Widgets.h"
#include "engine/media/Animator.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/hud/CompletionSlider.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/HighlightZone.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/hud/LevelName.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace {

using Widgets::Centred;
using Widgets::Label;
using Widgets::Picture;
using Widgets::Stretched;

// Bands of the page, units down from the top of the screen.
constexpr float captionTop = 320.0f;
constexpr glm::vec2 captionSize{720.0f, 80.0f};
constexpr float captionFontSize = 60.0f;
constexpr float barTop = 420.0f;
constexpr glm::vec2 barSize{720.0f, 50.0f};
// The praise picture, from the middle of the screen.
constexpr glm::vec2 praisePosition{0.0f, 300.0f};
constexpr glm::vec2 praiseSize{640.0f, 220.0f};

// The praise animation: it grows from praiseStartScale with an overshoot, holds, and fades.
constexpr float praiseStartScale = 0.6f;
constexpr float praisePopTime = 0.25f;  // seconds
constexpr float praiseHoldTime = 0.5f;  // seconds
constexpr float praiseFadeTime = 0.35f; // seconds

// The first level's overlay: the panel in the upper middle of the screen, the frame over the
// board and the bar below it.
constexpr glm::vec4 veilColour{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec2 panelPosition{0.0f, 320.0f};
constexpr glm::vec2 panelSize{920.0f, 300.0f};
constexpr glm::vec2 handSize{150.0f, 150.0f};
constexpr glm::vec2 zonePosition{0.0f, -330.0f};
constexpr glm::vec2 zoneSize{1000.0f, 1180.0f};

// Plays the praise picture's animation each time its animator is told "Play".
class PraiseClip : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> image;

protected:
    void Update() override {
        engine::Animator* player = animator.Get();
        if (player == nullptr || !player->ConsumeTrigger(InGameFeedbackText::playTrigger)) {
            return;
        }
        engine::Image* picture = image.Get();
        auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
        if (picture == nullptr || tweens == nullptr) {
            return;
        }
        clip_.Kill();
        glm::vec4 colour = picture->Color();
        colour.a = 1.0f;
        picture->SetColor(colour);
        GetTransform().SetLocalScale(glm::vec3(praiseStartScale));
        clip_ = tweens->CreateSequence();
        clip_.Append(tweens->LocalScale(Object(), 1.0f, praisePopTime).SetEase(engine::Easing::OutBack))
            .AppendInterval(praiseHoldTime)
            .Append(engine::TweenAlpha(*tweens, *picture, 0.0f, praiseFadeTime));
    }

private:
    engine::Sequence clip_;
};

engine::RectTransform& TopBand(engine::SceneObject& object, float top, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -top});
    rect.SetSizeOffset(size);
    return rect;
}

engine::SceneObject& BuildFirstLevelTutorial(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject(std::string(firstLevelTutorial), nullptr, false);
    Stretched(root);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The veil: it dims the board and takes every touch while the overlay is up.
    auto& veil = root.AddComponent<engine::Image>();
    veil.SetColor(veilColour);
    auto& tapTarget = root.AddComponent<engine::Button>();
    auto& ftue = root.AddComponent<FtueBase>();
    tapTarget.AddClickListener([&ftue] { ftue.OnTutClicked(); });
    ftue.overlayGroup = root.GetHandle(&group);

    // The frame over the board and the bar, invisible until it fades in.
    engine::SceneObject& zone = scene.CreateObject("HighlightZone", &root.GetTransform());
    Centred(zone, zonePosition, zoneSize);
    auto& ring = Picture(zone, "highlight_ring");
    ring.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& highlight = zone.AddComponent<HighlightZone>();
    highlight.image = engine::Handle<engine::Graphic>(zone.Handle(), &ring);
    ftue.previewMask = zone.GetHandle(&highlight);

    engine::SceneObject& panel = scene.CreateObject("InfoPanel", &root.GetTransform());
    Centred(panel, panelPosition, panelSize);
    Picture(panel, "tutorial_panel");
    ftue.infoPanel = panel.Handle();

    engine::SceneObject& hand = scene.CreateObject("Hand", &panel.GetTransform());
    auto& handRect = hand.AddComponent<engine::RectTransform>();
    handRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    handRect.SetPivot({0.0f, 0.5f});
    handRect.SetAnchoredPosition({30.0f, 0.0f});
    handRect.SetSizeOffset(handSize);
    Picture(hand, "hand");

    const auto line = [&](const char* name, const char* text, float y, float fontSize) {
        engine::SceneObject& object = scene.CreateObject(name, &panel.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        rect.SetAnchoredPosition({90.0f, y});
        rect.SetSizeOffset({-240.0f, 70.0f});
        Label(object, text, fontSize);
    };
    line("TapLine", "Tap a card to send it to the bar", 80.0f, 46.0f);
    line("MatchLine", "Fill the bar with equal cards", 0.0f, 46.0f);
    line("CloseLine", "Tap to play", -85.0f, 36.0f);
    return root;
}

} // namespace

InGameHud BuildInGameHud(engine::Scene& scene, engine::Transform& page) {
    InGameHud hud;

    engine::SceneObject& caption = scene.CreateObject("LevelName", &page, false);
    TopBand(caption, captionTop, captionSize);
    auto& captionText = Label(caption, "", captionFontSize);
    hud.levelName = &caption.AddComponent<LevelName>();
    hud.levelName->textLevel = caption.GetHandle(&captionText);
    caption.SetActive(true);

    engine::SceneObject& bar = scene.CreateObject("CompletionBar", &page, false);
    TopBand(bar, barTop, barSize);
    Picture(bar, "bar_back");
    auto& slider = bar.AddComponent<engine::Bar>();
    slider.SetMax(0.0f);
    engine::SceneObject& fill = scene.CreateObject("Fill", &bar.GetTransform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.SetSizeOffset({0.0f, 0.0f});
    Picture(fill, "bar_fill");
    slider.SetFill(&fillRect);
    hud.completion = &bar.AddComponent<CompletionSlider>();
    hud.completion->slider = bar.GetHandle(&slider);
    bar.SetActive(true);

    engine::SceneObject& praise = scene.CreateObject("PraiseFeedback", &page, false);
    Centred(praise, praisePosition, praiseSize);
    auto& praiseImage = Picture(praise, "");
    praiseImage.SetColor({1.0f, 1.0f, 1.0f, 0.0f}); // shown only while its animation plays
    auto& animator = praise.AddComponent<engine::Animator>("praise");
    hud.praise = &praise.AddComponent<InGameFeedbackText>();
    hud.praise->animator = praise.GetHandle(&animator);
    hud.praise->imageToChange = praise.GetHandle(&praiseImage);
    hud.praise->sprites = {"praise_nice", "praise_great", "praise_perfect"};
    auto& clip = praise.AddComponent<PraiseClip>();
    clip.animator = praise.GetHandle(&animator);
    clip.image = praise.GetHandle(&praiseImage);
    praise.SetActive(true);

    return hud;
}

FtueContainer* BuildTutorialHolder(engine::Scene& scene, engine::Transform& page) {
    engine::SceneObject& holder = scene.CreateObject("TutorialHolder", &page, false);
    Stretched(holder);
    auto& container = holder.AddComponent<FtueContainer>();
    holder.SetActive(true);
    return &container;
}

void RegisterTutorialTemplates(engine::ObjectPool& pool) {
    pool.RegisterTemplate(std::string(firstLevelTutorial), BuildFirstLevelTutorial);
}
